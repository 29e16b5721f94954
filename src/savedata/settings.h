// The settings of save states and movies, and the file of the state slot that they select.
#pragma once

#include "base/paths.h"

constexpr int STATE_SLOT_COUNT = 10;
extern int state_slot;

constexpr int SAVE_COMPRESSION_LEVEL = 5; // Of states and movies.

extern int compress_save_states;
extern int state_preview_enabled;
extern int compress_movies;

// The running game's state file for the current slot.
Path state_make_file_name();
