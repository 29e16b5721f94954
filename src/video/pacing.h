// Frame pacing: how many frames run in one turn of the main loop, and which of them are drawn. The speed
// of the emulation is set here.
#pragma once

#include <functional>

constexpr int FRAME_SKIP_AUTO = -1;

extern int frame_skip;  // Or the number of frames, up to 8, between two that are drawn.
extern int turbo_speed; // The frame skip while turbo is held.
extern int allow_idle;  // Milliseconds of each sleep while waiting for the next frame.

// Fills the pad records and sets `turbo_active` before each frame. The front end installs it.
extern void (*video_update_pads)();
extern bool turbo_active;

// One turn of play. With automatic frame skip the sound device sets the pace, or the clock while sound is
// off; with a fixed skip or turbo, one frame runs without waiting, as it does during a capture.
void video_run_frames();

// One turn of netplay, paced by the clock. `exchange_pads` fills the pad records before each frame.
void video_run_netplay_frames(const std::function<void()>& exchange_pads);

// Emulates and draws one frame, and hands the bare picture to a capture and to screenshots.
void video_render_frame();

// Exactly one frame, drawn and presented, without pacing or sound.
void video_run_one_frame();
