// The YM2612, the Genesis's FM chip: six channels of four operators, an LFO, two timers, and a DAC that can
// take the place of channel 6.
#pragma once

#include "sound/mixer.h"

constexpr int YM2612_CLOCK_NTSC = 7670453;
constexpr int YM2612_CLOCK_PAL = 7600489;

extern int ym2612_enabled;
extern int ym2612_improved; // Synthesise at the chip's own rate and interpolate.
extern int ym2612_ssgeg_enabled;
extern int dac_enabled;
extern int dac_improved; // Only stored: the DAC sounds the same either way.

// The 256 registers of part 0, then those of part 1.
constexpr int YM2612_PART_SIZE = 256;
using Ym2612Registers = std::array<uint8_t, 2 * YM2612_PART_SIZE>;

// False, with nothing changed, when the clock or the rate is not positive.
bool ym2612_init(int clock, int rate, bool interpolate);
void ym2612_reset();

// Ports 0 and 2 select a register of part 0 and part 1; ports 1 and 3 write to it.
void ym2612_write(unsigned port, uint8_t value);

// Bit 0 is timer A's overflow and bit 1 timer B's. All four ports read the same, and none is ever busy.
uint8_t ym2612_read_status();

// Adds `count` samples of the FM channels.
void ym2612_update(SoundBuffers buffers, int count);

// Renders the frame up to the end of the current scanline.
void ym2612_update_to_line();

// Adds one scanline's `count` samples of the DAC, and lets that time pass for the timers.
void ym2612_update_dac_timers(SoundBuffers buffers, int count);

// A register that was never written saves as 0xFF. The DAC's sample saves as the game last wrote it.
Ym2612Registers ym2612_save_registers();

// Envelopes, phases and timers start afresh.
void ym2612_restore_registers(std::span<const uint8_t, 2 * YM2612_PART_SIZE> registers);
