// The preview picture of a save state: made from the screen when the state is saved, and read back from
// the file's end when its slot is chosen.
#pragma once

#include "base/paths.h"

#include <cstdint>

// Fills `state_preview_block`. To get a picture without messages on it, it runs the game on by one frame,
// unless a movie would lose its step by that.
void shot_make_preview();

// Shows the picture of this state file, if it has one and previews are switched on. Hides any other.
void state_show_preview(const Path& path, uint32_t duration_ms);
