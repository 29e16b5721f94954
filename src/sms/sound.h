// The two sound chips of the Master System, and their place in the frame. Both are rendered at its end, so a
// frame sounds with the last values that were written during it.
#pragma once

#include "sms/psg.h"
#include "sms/ym2413.h"

extern Ym2413 sms_ym2413;

// Powers up both chips. The mix must have its format.
void sms_sound_start();

// Gives the FM chip these registers, as if they had been written after power-up.
void sms_sound_restore_fm(std::array<uint8_t, YM2413_REGISTER_COUNT> registers);

// Mixes the frame and hands it to the logs.
void sms_sound_end_frame();
