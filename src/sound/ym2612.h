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

// Envelopes, phases and timers start afresh, both register latches stand at 0xFF, and the last write to the
// key register is made again.
void ym2612_restore_registers(std::span<const uint8_t, 2 * YM2612_PART_SIZE> registers);

// Where the chip stands that its registers do not say, so that its notes go on where they were: each
// operator's envelope and oscillator, both timers' counts and flags, the LFO, the interpolator and the
// register latches. A layout of its own, in little-endian order, which states keep. Operator 1's last two
// outputs, which its feedback takes, and a channel's last sample, which the interpolator takes, are not in
// it for want of room in a state: they shape only the first samples after a restore.
constexpr size_t YM2612_RUNNING_SIZE = 209;
using Ym2612Running = std::array<uint8_t, YM2612_RUNNING_SIZE>;

Ym2612Running ym2612_save_running();

// After the registers are restored. Values that the chip could not hold are brought within its ranges.
void ym2612_restore_running(std::span<const uint8_t, YM2612_RUNNING_SIZE> running);
