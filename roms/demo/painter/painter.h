// The painter of the demo's artwork: the canvas that it works on, its colours and its pictures.
#pragma once

#include "artwork.h"

#include <array>
#include <string_view>
#include <vector>

// A pixel is a colour of one of the four palettes, or 0 where it is transparent. A cell keeps to one palette.
struct Canvas {
    int width, height;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(width * height);

    int at(int x, int y) const {
        return x >= 0 && x < width && y >= 0 && y < height ? pixels[y * width + x] : 0;
    }

    // The canvas wraps at its sides, as a plane does.
    void set(int x, int y, int color) { pixels.at(y * width + (x + width) % width) = uint8_t(color); }

    void fill(int left, int top, int columns, int rows, int color) {
        for (int y = top; y < top + rows; ++y)
            for (int x = left; x < left + columns; ++x)
                set(x, y, color);
    }
};

// Each of these is the first of a run of shades, from light to dark.
enum Color {
    STAR = SKY_PALETTE * 16 + 1,
    SUN = STAR + 3,
    ROCK = SUN + 8,

    CHROME = LOGO_PALETTE * 16 + 1,
    LOGO_EDGE = CHROME + 11,
    LOGO_OUTLINE,
    LOGO_DEPTH,

    GRID = LAND_PALETTE * 16 + 1,
    CLOUD = GRID + 3,
    TOWER = CLOUD + 2,
    LAMP = TOWER + 2,
    GLINT = LAMP + 2,
    BAR_TEXT = GLINT + 2,
    BAR,

    ICE = SPRITE_PALETTE * 16 + 1,
    FIRE = ICE + 6,
    HULL = FIRE + 5,
    INK = HULL + 3,
};

// Colours are written as three octal digits: red, green and blue.
constexpr std::array<int, 64> PALETTES = {
    0, 0777, 0556, 0325, 0775, 0773, 0762, 0752, 0742, 0733, 0724, 0615, 0625, 0314, 0203, 0102,
    0, 0677, 0467, 0357, 0247, 0136, 0102, 0404, 0615, 0735, 0755, 0776, 0777, 0001, 0304, 0203,
    0, 0727, 0516, 0415, 0756, 0525, 0102, 0001, 0763, 0267, 0743, 0524, 0777, 0001, 0,    0,
    0, 0777, 0577, 0267, 0147, 0125, 0113, 0774, 0751, 0731, 0613, 0413, 0667, 0445, 0223, 0001,
};

Canvas paint_back_plane();
Canvas paint_front_plane();
Canvas paint_bar();
std::vector<int> paint_line_colors();
std::vector<int> paint_floor_glow();

void paint_title(Canvas& canvas);
void paint_text(Canvas& canvas, int left, int top, std::string_view text, int color, int border);

// The pictures of the numbered patterns, in their order.
std::vector<Canvas> paint_objects();
