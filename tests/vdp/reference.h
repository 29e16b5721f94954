// A slow compositor to hold the renderer against. It works each pixel out on its own, from nothing but the
// registers and the memories.
#pragma once

#include <cstdint>
#include <vector>

struct ReferenceLine {
    std::vector<uint8_t> indexes;
    bool collision = false;
    bool overflow = false;
};

ReferenceLine reference_line(int y, bool allow_double_resolution);
