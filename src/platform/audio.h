// The sound device: a ring of 16-bit samples that plays round and round, and a position in it. Lengths
// and positions count sample frames, one sample for each channel.
#pragma once

#include <cstdint>
#include <span>

// Opens the default device, stopped, with a silent ring. False when there is none.
bool audio_open(int rate, int channels, int ring_length);
void audio_close();

// Starts playing from the beginning of the ring.
void audio_play();

// The sample frame being played. What lies before it has been taken, and may be written again.
int audio_play_position();

// Puts interleaved samples into the ring. They must end within it.
void audio_write(int position, std::span<const int16_t> samples);

// Fills the whole ring with silence.
void audio_clear();
