// The running console.
#include "common/console.h"

#include "platform/clock.h"

// Holds the running console's shared state, with nothing started at first, and resets the frame
// pacing.
bool md_started = false;
bool scd_started = false;
bool s32x_started = false;
bool sms_started = false;

bool region_overseas = false;
bool region_pal = false;

// Empty functions rather than null, so a call before any console's start does nothing.
FrameFn frame_render_fn = [] {};
FrameFn frame_skip_fn = [] {};

bool emu_paused = false;
int debug_mode = 0;
bool netplay_dialog_open = false;

int frames_due = 0;
uint32_t pacing_last_tick = 0;
int pacing_remainder_ms = 0;

void pacing_restart() {
    frames_due = 0;
    pacing_last_tick = clock_milliseconds();
    pacing_remainder_ms = 0;
}
