// What the painter and the cartridge agree on: where things are in the picture and among the patterns, and
// the tables that the painter writes.
#pragma once

#include <stdint.h>

enum {
    SCREEN_WIDTH = 320,
    SCREEN_LINES = 224,
    PLANE_COLUMNS = 64,
    PLANE_ROWS = 32,

    // The picture is made of bands of lines, each of which scrolls in its own way.
    LOGO_TOP = 8,
    MOTTO_TOP = 64,
    STARS_BOTTOM = 72,
    CLOUDS_TOP = 80,
    CLOUD_LINES = 8,
    CITY_TOP = 104,
    HORIZON = 136,
    BAR_TOP = 200,
    BAR_ROWS = 3,
    ODOMETER_COLUMN = 30,
    ODOMETER_DIGITS = 6,

    // The floor's lines meet FLOOR_DEPTH lines above the horizon, and part by FLOOR_SPREAD eighths of a
    // pixel with every line below that point.
    FLOOR_DEPTH = 8,
    FLOOR_SPREAD = 10,
    FLOOR_LINES = BAR_TOP - HORIZON,
};

enum { SKY_PALETTE, LOGO_PALETTE, LAND_PALETTE, SPRITE_PALETTE };
enum { NAME_PRIORITY = 0x8000, NAME_PALETTE_SHIFT = 13 };
enum { SINE_STEPS = 1024 };

// The patterns that the program picks by number. Those of the planes follow them.
enum {
    ORB_SIZES = 8,
    SPARK_AGES = 7,
    ORB_PATTERNS = 1,                              // Two by two cells each, from far to near.
    SPARK_PATTERNS = ORB_PATTERNS + ORB_SIZES * 4, // One cell each.
    SHIP_PATTERNS = SPARK_PATTERNS + SPARK_AGES,   // Four by two cells.
    SHADOW_PATTERNS = SHIP_PATTERNS + 8,           // Four by one.
    DIGIT_PATTERNS = SHADOW_PATTERNS + 4,
};

extern const uint16_t art_patterns[];
extern const uint16_t art_pattern_bytes;
extern const uint16_t art_palettes[64];
extern const uint16_t art_plane_a[PLANE_ROWS * PLANE_COLUMNS];
extern const uint16_t art_plane_b[PLANE_ROWS * PLANE_COLUMNS];
extern const uint16_t art_bar[BAR_ROWS * PLANE_COLUMNS];
extern const uint16_t art_line_colors[SCREEN_LINES];
extern const uint16_t art_floor_glow[FLOOR_LINES];
extern const int16_t art_sines[SINE_STEPS]; // A full turn, from -256 to 256.
