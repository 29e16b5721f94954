// The running console: which one it is, its region, how to run a frame of it, and whether it is held.
#pragma once

#include <cstdint>

extern bool md_started;
extern bool scd_started;
extern bool s32x_started;
extern bool sms_started;

// A Genesis runs, with or without an add-on.
inline bool md_family_running() {
    return md_started || scd_started || s32x_started;
}

inline bool game_running() {
    return md_family_running() || sms_started;
}

extern bool region_overseas; // USA or Europe; else Japan.
extern bool region_pal;      // 50 Hz; else 60 Hz.

// The lines of a Genesis's frame, blanking included.
constexpr int MD_LINES_NTSC = 262;
constexpr int MD_LINES_PAL = 312;

// Each emulates one whole frame. Every console's start installs its pair.
using FrameFn = void (*)();
extern FrameFn frame_render_fn;
extern FrameFn frame_skip_fn; // Draws nothing.

extern bool emu_paused;
extern int debug_mode; // The debugger's view, or 0 while it is not shown.

// Netplay owns the console: games start without their battery RAM, so that all players begin alike.
extern bool netplay_dialog_open;

// Where the frame pacing stands.
extern int frames_due;
extern uint32_t pacing_last_tick;
extern int pacing_remainder_ms;

// Forgets the time that has passed, so that a game does not rush to catch up after its start.
void pacing_restart();
