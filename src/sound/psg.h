// The Genesis's PSG, an SN76489: three square-wave channels and one of noise, each with an attenuation in
// steps of 2 dB.
#pragma once

#include "sound/mixer.h"

constexpr int PSG_CLOCK_NTSC = 3579545;
constexpr int PSG_CLOCK_PAL = 3546894;

extern int psg_enabled;
extern int psg_improved; // Play the tones as sine waves.

// Tone 0, volume 0, tone 1, volume 1, tone 2, volume 2, noise control, volume 3.
using PsgRegisters = std::array<uint32_t, 8>;

// Leaves every channel silent.
void psg_init(int clock, int rate);

void psg_write(uint8_t value);

// Each adds `count` samples of all four channels, the first with square and the second with sine tones.
void psg_update(SoundBuffers buffers, int count);
void psg_update_improved(SoundBuffers buffers, int count);

// Renders the frame up to the end of the current scanline.
void psg_update_to_line();

PsgRegisters psg_save_registers();
void psg_restore_registers(const PsgRegisters& registers);
