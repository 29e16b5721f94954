// The Genesis with its CD add-on as a whole: starting a disc, the reset button, a change of disc and the
// frame. An empty path stands for the computer's chosen drive.
#pragma once

#include "base/paths.h"

// False, with no disc left open, for a file that is no image or, after a warning, without a BIOS.
bool scd_start(const Path& image);

// Reads the BIOS afresh. When that fails it warns, and the game goes on as it was.
bool scd_reset();

// Swaps the disc, and with it the backup RAM, under the running machine.
void scd_reload_disc(const Path& image);

// Sets the region that the disc is made for, and returns that region's BIOS.
Path scd_bios_for_region();

// Names the console by its region.
void scd_set_window_title();

// Both follow `cd_perfect_sync`.
void scd_frame_render();
void scd_frame_skip();
