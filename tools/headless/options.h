// The headless runner's command line.
#pragma once

#include "base/paths.h"

#include <map>
#include <span>
#include <vector>

// Buttons of pad 1, held from one frame to another, both included.
struct Press {
    int first_frame = 0;
    int last_frame = 0;
    int buttons = 0; // A PadMask.
};

struct Options {
    Path game;
    int frames = 600;
    Path config; // Empty for the defaults.
    std::vector<Press> presses;
    std::multimap<int, int> commands; // By the frame before which they run, and then in the order given.

    // An output that is not asked for is empty.
    Path picture;
    Path display;
    Path wav;
    Path ram;
};

// Throws std::runtime_error, which says what is wrong.
Options parse_options(std::span<char*> arguments);
