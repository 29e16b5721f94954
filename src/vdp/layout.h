// What the video chip's registers mean for the picture: where the tables lie in VRAM and how large the
// screen and the planes are. It is worked out when a register is written, not when a line is drawn.
#pragma once

#include <cstdint>

constexpr int VDP_CELL_PIXELS = 8;
constexpr int VDP_H32_CELLS = 32;
constexpr int VDP_H40_CELLS = 40;

struct VdpPlaneSize {
    uint32_t width_shift = 5;
    uint32_t column_mask = 0x1F;
    uint32_t row_mask = 0x1F;
};

struct VdpLayout {
    uint32_t plane_a_base = 0;
    uint32_t plane_b_base = 0;
    uint32_t window_base = 0;
    uint32_t sprite_table_base = 0;
    uint32_t hscroll_base = 0;
    uint32_t hscroll_mask = 0; // Turns a line into its entry of the scroll table.
    VdpPlaneSize plane_size;
    int cells_per_line = VDP_H32_CELLS;
    int window_shift = 5; // The width of the window's name table.
    int window_x = 0;     // The column and the row at which plane A and the window meet.
    int window_y = 0;

    int line_pixels() const { return cells_per_line * VDP_CELL_PIXELS; }
    bool h40() const { return cells_per_line == VDP_H40_CELLS; }
};

extern VdpLayout vdp_layout;
