// Frame pacing: how many frames run in one turn of the main loop, and which of them are drawn. The speed
// of the emulation is set here.
#pragma once

constexpr int FRAME_SKIP_AUTO = -1;

extern int frame_skip;  // Or the number of frames, up to 8, between two that are drawn.
extern int turbo_speed; // The frame skip while turbo is held.
extern int allow_idle;  // Milliseconds of each sleep while waiting for the next frame.

// Fills the pad records and sets `turbo_active` before each frame. The front end installs it.
extern void (*video_update_pads)();
extern bool turbo_active;

// One turn of play. With automatic frame skip the sound device sets the pace, or the clock while sound is
// off; with a fixed skip or turbo, one frame runs without waiting.
void video_run_frames();

// Exactly one frame, drawn and presented, without pacing or sound.
void video_run_one_frame();
