// One line of the picture while its layers are laid over each other: a byte for each pixel, with margins
// wide enough that nothing has to be cut at the screen's edges.
#pragma once

#include "common/screen.h"

#include <array>
#include <cstddef>
#include <cstdint>

// An index into `vdp_palette`.
constexpr uint8_t VDP_INDEX_PIXEL = 0x0F; // 0 is transparent.
constexpr uint8_t VDP_INDEX_PALETTE = 0x30;
constexpr uint8_t VDP_INDEX_SHADOW = 0x40;
constexpr uint8_t VDP_INDEX_HIGHLIGHT = 0x80;

// What a sprite's pixel may find in its way.
constexpr uint8_t VDP_COVER_SPRITE = 0x01;   // An earlier sprite's pixel, shown or hidden.
constexpr uint8_t VDP_COVER_PRIORITY = 0x80; // A plane's or the window's pixel of high priority.

struct VdpLine {
    static constexpr int MARGIN = 32;
    using Row = std::array<uint8_t, MARGIN + SCREEN_WIDTH + MARGIN>;

    alignas(16) Row index_row;
    alignas(16) Row cover_row;
    bool shadow_highlight;
    bool double_resolution; // Patterns are 16 rows high, of which the even ones are shown.

    uint8_t* indexes(ptrdiff_t x) { return &index_row[MARGIN + x]; }
    uint8_t* covers(ptrdiff_t x) { return &cover_row[MARGIN + x]; }
};
