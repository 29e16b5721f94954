// A render routine's output, filled with a marker first so that pixels left alone show.
#pragma once

#include "common/screen.h"
#include "video/render.h"

#include <vector>

constexpr int WIDTH = 256, HEIGHT = 32;
constexpr uint16_t UNTOUCHED = 0x1234;

struct Scaled {
    int scale;
    std::vector<uint16_t> pixels;

    Scaled(RenderFn routine, int scale, int width = WIDTH, int height = HEIGHT)
        : scale(scale), pixels(pitch() * height * scale, UNTOUCHED) {
        routine(pixels.data(), pitch(), width, height);
    }
    int pitch() const { return SCREEN_WIDTH * scale; }
    uint16_t at(int x, int y) const { return pixels.at(y * pitch() + x); }

    // The block of one source pixel, row by row.
    std::vector<uint16_t> block(int x, int y) const {
        std::vector<uint16_t> result;
        for (int i = 0; i < scale * scale; i++)
            result.push_back(at(x * scale + i % scale, y * scale + i / scale));
        return result;
    }
};
