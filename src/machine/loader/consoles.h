// What is done alike to whichever of the five consoles runs, for those who need not know which it is.
#pragma once

#include "base/paths.h"

// Builds the processors and buses that outlast a game. Once, at start-up.
void consoles_init();

// Starts the console that `game_record` names on the loaded image, or on the disc at `path`.
bool console_start(const Path& path);

// Presses the running console's reset button. False when the CD add-on's BIOS has gone missing.
bool console_reset();

// Saves the running console's battery RAM and switches it off.
void console_stop();
