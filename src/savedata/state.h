// Save states: the blocks of the running console one after another, and the files that hold them. Nothing
// in a state says which console or game it is of, so any bytes may be imported.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"

// The running console's state. Each of the three needs a game.
size_t state_size();
Bytes state_export();

// What a short state lacks counts as zeros, and what a long one has beyond its blocks is ignored.
void state_import(Bytes state);

// Each confirms its success on the screen. A failure leaves the file, or the machine, as it was.
bool state_save_file(const Path& path);
bool state_load_file(const Path& path);
