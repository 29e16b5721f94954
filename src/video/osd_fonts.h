// The glyph tables of the on-screen text, laid out as font.bin holds them. They start out as the built-in
// fonts. Each has 128 glyphs of eight rows, the bottom row first, a row's highest bit leftmost.
#pragma once

#include <array>
#include <cstdint>

constexpr int GLYPH_COUNT = 128;
constexpr int GLYPH_HEIGHT = 8;
constexpr int GLYPH_PLANE_SIZE = GLYPH_COUNT * GLYPH_HEIGHT;

// Eight pixels wide, a byte to a row. Font 1 has two planes: the border, then the body.
extern std::array<uint8_t, 2 * GLYPH_PLANE_SIZE> osd_font1_glyphs;
extern std::array<uint8_t, GLYPH_PLANE_SIZE> osd_font2_glyphs;

// Four pixels wide, two rows to a byte, the lower one in the low half.
extern std::array<uint8_t, GLYPH_PLANE_SIZE / 2> osd_small_font_glyphs;
