// A colour of five bits to a channel, which is how the screen effects and screenshots see a pixel of either
// layout. In RGB565 green's lowest bit is dropped on reading and written as 0.
#pragma once

#include <cstdint>

constexpr int COLOR5_MAX = 31;

struct Color5 {
    int red = 0, green = 0, blue = 0;

    static constexpr Color5 of(uint16_t pixel, bool rgb555) {
        const int upper = pixel >> (rgb555 ? 5 : 6);
        return {upper >> 5 & COLOR5_MAX, upper & COLOR5_MAX, pixel & COLOR5_MAX};
    }

    constexpr uint16_t pixel(bool rgb555) const {
        return uint16_t((red << 5 | green) << (rgb555 ? 5 : 6) | blue);
    }
};
