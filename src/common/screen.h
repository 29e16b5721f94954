// The screen buffer, into which the video chips, the debugger and the on-screen text draw and from which
// the display takes its picture, and the two layouts of its 16-bit pixels.
#pragma once

#include <array>
#include <cstdint>

constexpr int SCREEN_PITCH = 336; // Cells in a line: the widest picture and a margin on each side.
constexpr int SCREEN_MARGIN = 8;
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;

extern std::array<uint16_t, SCREEN_PITCH * SCREEN_HEIGHT> screen_buffer;

// The first cell of a line's picture.
inline uint16_t* screen_line(int line) {
    return &screen_buffer[line * SCREEN_PITCH + SCREEN_MARGIN];
}

// Gives the filters that look past the widest picture's last column a black pixel to find there.
inline void screen_blacken_right_margin(int height) {
    for (int line = 0; line < height; line++)
        screen_line(line)[SCREEN_WIDTH] = 0;
}

// The picture's geometry as last presented. When it differs at the next frame, the whole output is cleared.
extern int frame_layout;
constexpr int LAYOUT_STALE = -1;

// Pixels are RGB555; else RGB565. The display back-end decides.
extern bool rgb555_mode;

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Widens each channel by repeating its high bits, so that white stays white.
constexpr Rgb pixel_to_rgb(uint16_t pixel, bool rgb555) {
    const auto widen = [](unsigned value, int bits) {
        value &= (1u << bits) - 1;
        return uint8_t(value << (8 - bits) | value >> (2 * bits - 8));
    };
    const int green_bits = rgb555 ? 5 : 6;
    return {widen(pixel >> (5 + green_bits), 5), widen(pixel >> 5, green_bits), widen(pixel, 5)};
}

constexpr uint16_t rgb_to_pixel(Rgb color, bool rgb555) {
    const int green_bits = rgb555 ? 5 : 6;
    return uint16_t(color.red >> 3 << (5 + green_bits) | color.green >> (8 - green_bits) << 5 |
                    color.blue >> 3);
}
