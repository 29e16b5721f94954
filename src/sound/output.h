// Sound output: the settings, and the sound device's ring of frame-sized segments. The frame pacing decides
// when a frame is written, and to which segment.
#pragma once

#include "sound/mixer.h"

extern int sound_enabled;
extern int sound_rate; // 11025, 22050 or 44100.
extern int sound_stereo;
extern int sound_volume; // In percent.
extern int sound_lowpass_enabled;
extern int sound_echo_enabled;

constexpr int SOUND_SEGMENTS = 8;

extern SoundFormat sound_output_format;
extern bool sound_initialized; // The device is open.
extern bool sound_playing;
extern int sound_write_segment; // The segment that sound_write_frame fills.

// Makes the mix follow the rate, stereo mode and region, whether or not sound is on. An unknown rate becomes
// 22050, and a WAV dump in another format is finished first.
void sound_apply_format();

// Applies the format and opens the device. False when that fails, or when it is open already.
bool sound_init();
void sound_release();
void sound_play();

// For a console's start: applies the format and, if sound is on, opens the device afresh and plays. False
// when that fails, which switches sound off.
bool sound_restart_output();

// Silences the ring, which would otherwise repeat its last frames while the emulation is held.
void sound_clear_buffer();

// Empties the echo's delay line.
void sound_clear_echo();

// Takes the mix, leaving it silent, at the volume and through echo and filter into sound_write_segment.
void sound_write_frame();

// The segment that the device is playing now.
int sound_play_segment();

// Moves sound_write_segment round the ring, forwards or backwards.
void sound_step_segment(int step);
