// The Genesis as a whole: starting a cartridge, the reset button and the frame, and the steps of a start
// and of a reset that the CD and the 32X take in the same way.
#pragma once

#include "base/paths.h"
#include "machine/bus.h"

extern Path genesis_bios_path;

// Starts the loaded cartridge, whose image is still in file order.
void md_start();
void md_reset();

// Sets the console up to run its boot ROM while no game is loaded. The caller runs the frames itself.
void md_start_idle_bios();

// Names the console by its region.
void md_set_window_title();

void md_frame_render();
void md_frame_skip();

// Draws the picture again from the video chip's present state, without emulating anything.
void md_render_all_lines();

// The first step of a start: leaves the pause and the debugger, has the display cleared, closes the SRAM and
// forgets what the game before has written to the controller ports.
void md_begin_start();

// The first step of a reset: ends a movie and the pause.
void md_begin_reset();

// Resets the controller ports, the main bus with its 68000, the Z80 and the video chip, and sets the
// region's timing. The image must be in host words by now.
void md_reset_hardware(const MdBusMap& map, std::initializer_list<M68kFetchRegion> fetch_regions);

// The last step of a start: sets up the YM2612, the PSG and the sound output for the region, loads the
// game's patch codes and restarts the pacing.
void md_finish_start();
