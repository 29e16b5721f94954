// The headless display. It keeps the last picture, and can compose what the window would show.
#pragma once

#include "platform/display.h"

struct HeadlessDisplay {
    bool has_textures = true;

    int presents = 0;
    int clears = 0;
    std::optional<DisplayFrame> frame; // The last one, with a copy of its pixels. Nothing after a clear.
};

extern HeadlessDisplay headless_display;

struct WindowPicture {
    Extent size;
    bool rgb555 = true;
    std::vector<uint16_t> pixels; // Line after line, without gaps.

    uint16_t at(int x, int y) const { return pixels[y * size.width + x]; }
};

// The window's picture area, or the logical screen, with the last picture placed in it by its nearest pixels.
WindowPicture headless_window_picture();
