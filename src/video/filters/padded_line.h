// A picture line for the filters that repeat the picture's edge pixels in place of what lies outside it.
#pragma once

#include "common/screen.h"

#include <algorithm>

struct PaddedLine {
    std::array<uint16_t, SCREEN_WIDTH + 2> cells;

    PaddedLine(int line, int width, int height) {
        const uint16_t* source = screen_line(std::clamp(line, 0, height - 1));
        std::copy_n(source, width, &cells[1]);
        cells[0] = source[0];
        cells[width + 1] = source[width - 1];
    }

    // Indexed from -1 to the width.
    const uint16_t* pixels() const { return &cells[1]; }
};
