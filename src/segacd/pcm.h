// The RF5C164, the CD add-on's sound chip: eight channels that play 8-bit samples from its own wave RAM.
#pragma once

#include "sound/mixer.h"

// A sample is a sign in bit 7 and a magnitude. 0xFF is none: it sends the channel to its loop address.
constexpr uint32_t PCM_WAVE_RAM_SIZE = 64 * 1024;
extern std::array<uint8_t, PCM_WAVE_RAM_SIZE> pcm_wave_ram;

// Where the sub 68000's window into wave RAM begins.
uint32_t pcm_wave_bank();

// A byte of that window, which repeats every 4 KB.
uint8_t& pcm_wave_window(uint32_t index);

void pcm_init(int rate);
void pcm_reset();

// The output's rate in hertz.
void pcm_set_rate(int rate);

// Numbers without a register are ignored.
void pcm_write_reg(uint32_t number, uint8_t value);

// The low and the high byte of each channel's address in turn, repeating after the last.
uint8_t pcm_read_position(uint32_t index);

// Adds the next samples to the mix.
void pcm_update(SoundBuffers out, int count);
