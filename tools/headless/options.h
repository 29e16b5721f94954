// The headless runner's command line.
#pragma once

#include "base/paths.h"
#include "machine/pads.h"

#include <span>
#include <string>
#include <vector>

using PadButton = int PadRecord::*;

// Buttons of pad 1, held from one frame to another, both included.
struct Press {
    int first_frame = 0;
    int last_frame = 0;
    std::vector<PadButton> buttons;
};

struct Options {
    Path game;
    int frames = 600;
    std::vector<Press> presses;

    // An output that is not asked for is empty.
    Path picture;
    Path wav;
    Path ram;
};

// Throws std::runtime_error, which says what is wrong.
Options parse_options(std::span<char*> arguments);
