// A row of a name table, unpacked to a byte for each pixel. Eight lines in turn show the same cells, so the
// renderer unpacks each cell whole and then only copies from it.
#pragma once

#include "base/bytes.h"
#include "vdp/layout.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Everything besides VRAM on which the look of a cell depends.
struct VdpCellStyle {
    bool shadow_highlight = false;
    bool double_resolution = false;
    std::array<bool, 2> shown{}; // By priority.

    bool operator==(const VdpCellStyle&) const = default;
};

// Neighbouring cells of one row of a name table, which wraps at its right edge.
struct VdpCellRun {
    const uint8_t* names = nullptr;
    uint32_t column_mask = 0;
    uint32_t first = 0; // Lies within the table, or at most a screen's width beyond.
    uint32_t count = 0;

    bool operator==(const VdpCellRun&) const = default;
};

// An opaque pixel is its colour index, with VDP_COVER_PRIORITY if its cell has priority; a transparent one
// is 0. In the shadow and highlight mode, all pixels of a cell without priority also have VDP_INDEX_SHADOW.
class VdpCellRow {
public:
    // To be called before the first use, and whenever VRAM or the style has changed.
    void start_over(const VdpCellStyle& new_style);

    // Returns line `fine_y` of the run.
    const uint8_t* pixels(const VdpCellRun& run, uint32_t fine_y) {
        if (run != latest_run) unpack(run);
        return &lines[fine_y][run.first * VDP_CELL_PIXELS];
    }

    // The same for the two cells from `column` on, whose names lie at `names`.
    const uint8_t* pair_pixels(const uint8_t* names, size_t column, uint32_t fine_y) {
        if (load_host16(names) != unpacked_names[column] ||
            load_host16(names + 2) != unpacked_names[column + 1])
            unpack_pair(names, column);
        return &lines[fine_y][column * VDP_CELL_PIXELS];
    }

private:
    // The widest plane, and a screenful that starts at its last column.
    static constexpr int COLUMNS = 128 + VDP_H40_CELLS + 4;
    static constexpr uint32_t NO_NAME = ~0u;

    void unpack(const VdpCellRun& run);
    void unpack_pair(const uint8_t* names, size_t column);
    void unpack_cell(uint16_t name, size_t column);

    VdpCellStyle style;
    VdpCellRun latest_run;
    std::array<uint32_t, COLUMNS> unpacked_names{};
    std::array<std::array<uint8_t, COLUMNS * VDP_CELL_PIXELS>, VDP_CELL_PIXELS> lines{};
};
