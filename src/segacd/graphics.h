// The CD add-on's graphics unit, which rotates and scales: for each line of an image in word RAM it follows
// a trace vector through a map of stamps. The work is spread over the scanlines.
#pragma once

#include <cstdint>

// The registers' offsets in the sub side of the gate array. Addresses in them count 4 bytes.
enum ScdGfxRegister : uint32_t {
    SCDGFX_STAMP_SIZE = 0x58,
    SCDGFX_MAP_BASE = 0x5A,
    SCDGFX_V_CELLS = 0x5C, // The image's height in cells, less one.
    SCDGFX_IMAGE_START = 0x5E,
    SCDGFX_IMAGE_OFFSET = 0x60, // The first pixel's row and column in its cell.
    SCDGFX_H_DOTS = 0x62,
    SCDGFX_V_DOTS = 0x64,     // Counts down as lines are drawn.
    SCDGFX_TRACE_BASE = 0x66, // Writing it starts the unit.
};

// The stamp-size register.
constexpr uint16_t SCDGFX_REPEAT = 0x0001;       // Else all around the map is blank.
constexpr uint16_t SCDGFX_LARGE_STAMPS = 0x0002; // 32 pixels square; else 16.
constexpr uint16_t SCDGFX_LARGE_MAP = 0x0004;    // 4096 pixels square; else 256.
constexpr uint16_t SCDGFX_BUSY = 0x8000;

void scdgfx_reset();

// An offset without a register reads 0 and ignores writes.
uint16_t scdgfx_read_word(uint32_t offset);
void scdgfx_write_word(uint32_t offset, uint16_t value);
void scdgfx_write_byte(uint32_t offset, uint8_t value);

bool scdgfx_busy();

// One scanline's worth of drawing, while the unit is busy.
void scdgfx_step();
