// The 32X add-on as the loader and the front end see it: its settings, and how a cartridge is started,
// reset and run frame by frame.
#pragma once

#include "base/paths.h"
#include "s32x/sh2/sh2.h"

extern Path s32x_68000_bios_path;
extern Path s32x_master_bios_path;
extern Path s32x_slave_bios_path;

// Per cent of the real clock. Every frame takes its timing from these and the region.
extern int master_sh2_speed;
extern int slave_sh2_speed;

extern Sh2Context sh2_master_context;
extern Sh2Context sh2_slave_context;

// Starts the loaded cartridge. When a boot ROM is missing it says so in a message box and fails.
bool s32x_start();

void s32x_reset();

// Names the console by its region.
void s32x_set_window_title();

void s32x_frame_render();
void s32x_frame_skip();
