// The way of an audio track into the mix. The drive gives a sector's samples 75 times a second and the mix
// takes a frame's 50 or 60 times, so a ring at the output's rate lies between them.
#pragma once

#include "sound/mixer.h"

constexpr SoundFormat CD_AUDIO_FORMAT = {44100, 2};

void cdd_audio_clear();

// After a jump: the ring is not heard until the next samples come, and they start it afresh.
void cdd_audio_restart();

// Takes a 75th of a second of interleaved samples.
void cdd_audio_feed(std::span<const int16_t> samples, SoundFormat format);

// For a step in which the track gives nothing, lest the ring's old samples be heard again.
void cdd_audio_feed_silence();

// Adds a frame's samples to the mix while the drive plays an audio track.
void cdd_audio_mix(SoundBuffers out, int count);
