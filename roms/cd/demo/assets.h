// The demo disc's sounds and artwork, as the studio writes them and as its two programs find them.
#pragma once

#include <stdint.h>

// The screen, in cells: the sky with the disc in it, the sea below it, and a line of text at the bottom.
enum {
    PLANE_COLUMNS = 64,
    SCREEN_COLUMNS = 40,
    SCREEN_ROWS = 28,
    SKY_ROWS = 17,
    SEA_ROWS = 8,
    TEXT_ROW = 26
};
enum { DISC_COLUMN = 3, DISC_ROW = 2, DISC_CELLS = 11 };

enum { SKY_PALETTE, DISC_PALETTE, SEA_PALETTE, HAZE_PALETTE, NAME_PALETTE_SHIFT = 13 };

// The pictures that the graphics unit turns, in pixels.
enum { STAMP_SIZE = 16, MAP_SIZE = 256, MAP_ENTRIES = 256, DISC_SIZE = 128 };

// A multiple of four stamps keeps the maps behind them aligned.
enum { STAMP_WORDS = 64, STAMP_COUNT = 324 };

// The first patterns are the characters from the space to "Z".
enum { FIRST_CHARACTER = ' ', CHARACTER_COUNT = 59, PATTERN_WORDS = 16, PATTERN_COUNT = 640 };

// It is loaded to the start of word RAM.
struct Artwork {
    uint16_t stamps[STAMP_COUNT * STAMP_WORDS];
    uint16_t sea_map[MAP_ENTRIES];
    uint16_t disc_map[MAP_ENTRIES];
    uint16_t palettes[64];
    uint16_t sky_names[PLANE_COLUMNS * SKY_ROWS];
    uint16_t front_names[PLANE_COLUMNS * SCREEN_ROWS];
    uint16_t patterns[PATTERN_COUNT * PATTERN_WORDS];
};

// Before it on the disc lies a sector for the PCM chip: a bell's tone and its loop marker. The chip drops
// the fraction of its address at the marker, so a loop of only one period would be out of tune.
enum { BELL_PERIOD = 128, BELL_LENGTH = 15 * BELL_PERIOD };

// The audio tracks go through these chords, in semitones above A, so that the bells can play along.
enum { SECTORS_PER_STEP = 15, STEPS_PER_CHORD = 8, CHORD_COUNT = 8, CHORD_NOTES = 3 };
static const uint8_t CHORDS[CHORD_COUNT][CHORD_NOTES] = {
    {0, 3, 7}, {0, 3, 8}, {3, 7, 10}, {2, 5, 10}, {0, 3, 7}, {0, 5, 8}, {0, 3, 8}, {2, 7, 11},
};
