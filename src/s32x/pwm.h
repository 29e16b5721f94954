// The 32X's PWM sound: two small FIFOs of pulse widths, and a timer on the SH-2 clock that moves them to
// the outputs and interrupts the SH-2s for more.
#pragma once

#include "sound/mixer.h"

extern int pwm_sound_enabled;

// The SH-2 clock's time within the frame, at the end of the current line.
extern uint32_t s32x_frame_clock;

// The 68000 may not set the interval of the interrupt.
enum class PwmWriter { SH2, M68K };

// The registers are chosen by the low four bits of the address.
uint16_t pwm_read(uint32_t address);
void pwm_write_byte(uint32_t address, uint8_t value, PwmWriter writer);
void pwm_write_word(uint32_t address, uint16_t value, PwmWriter writer);

void pwm_reset();
void pwm_frame_start();

// Takes one step if one is due at `time` on the frame's clock.
void pwm_timer_step(uint32_t time);

// Adds the held output levels to a line's samples.
void pwm_mix(SoundBuffers out, int count);
