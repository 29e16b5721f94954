// The Genesis's two sound chips and their logs, as the starts and frame loops of the Genesis, the CD add-on
// and the 32X drive them.
#pragma once

#include "sound/mixer.h"

// Powers up both chips with the region's clocks and the current rate.
void md_sound_init();

// For a change of rate, stereo mode or region, whether or not sound is on: sets both chips up again with
// their registers kept, then restarts the output. False when the device fails, which switches sound off.
bool md_sound_restart();

// For a change of ym2612_improved: sets the FM chip up again with its registers kept.
void md_sound_restart_ym2612();

void md_sound_begin_frame();

// Before the processors run a scanline: plays the DAC and runs the FM timers through it. Returns the line's
// samples, into which an add-on mixes its own sound.
SoundLineSpan md_sound_begin_line(int line);

// Renders what the chips still owe and hands the frame to the logs, so an add-on mixes its sound before.
void md_sound_end_frame();
