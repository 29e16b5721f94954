// The player of an image's MP3 tracks. libmpg123 decodes them; only their frames' headers are read here,
// to judge a track's length and to find a place in it.
#pragma once

#include "segacd/cd_audio.h"
#include "segacd/toc.h"

#include <cstdio>
#include <optional>

constexpr int MP3_MAX_RATE = 48000;

// A 75th of a second, followed by zeros.
struct Mp3Chunk {
    SoundFormat format = CD_AUDIO_FORMAT;
    std::array<int16_t, MP3_MAX_RATE / CD_SECTORS_PER_SECOND * 2> samples{};
};

// In bits a second, of the first frame. Nothing for a file without a frame of Layer III.
std::optional<int> cdrom_mp3_find_bitrate(std::FILE* file);

// Plays from this many sectors into the track, and on through the MP3 tracks that follow it.
void cdrom_mp3_start_track(int track, int sectors);

// What cannot be decoded, and all after the last track, is silence.
Mp3Chunk cdrom_mp3_fill_chunk();

void cdrom_mp3_stop();
