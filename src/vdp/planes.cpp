// One line of the two scrolling planes and the window: where each of them is scrolled to, and how their
// pixels cover each other.
#include "vdp/planes.h"

#include "vdp/cells.h"
#include "vdp/layout.h"
#include "vdp/memory.h"
#include "vdp/patterns.h"
#include "vdp/render.h"

#include <algorithm>

namespace {

// The planes have no use for highlights, so until all are drawn that bit of an index holds its priority.
static_assert(VDP_COVER_PRIORITY == VDP_INDEX_HIGHLIGHT);

// The planes' numbers are their places in a pair of scroll values.
enum Layer { PLANE_A, PLANE_B, WINDOW, LAYER_COUNT };
std::array<VdpCellRow, LAYER_COUNT> cell_rows;

// A range of the screen's pixels. Both ends are multiples of two cells.
struct Span {
    int left, right;
    bool empty() const { return left == right; }
};

constexpr uint32_t WINDOW_COLUMN_MASK = 63; // The window does not scroll, so it never wraps.

constexpr int PAIR_PIXELS = 2 * VDP_CELL_PIXELS;
static_assert(PAIR_PIXELS == VDP_PIXELS_AT_ONCE);

uint32_t horizontal_scroll(Layer plane) {
    return vdp_load_word(vdp_vram,
                         vdp_layout.hscroll_base + (vdp_line & vdp_layout.hscroll_mask) * 4 + plane * 2);
}

// Games often leave the scrolling of columns switched on, with the same two values all the way across.
bool columns_are_level() {
    return !(vdp_regs[VDP_REG_MODE3] & VDP_MODE3_COLUMN_VSCROLL) ||
           std::equal(&vdp_vsram[4], &vdp_vsram[VDP_H40_CELLS * 2], &vdp_vsram[0]);
}

// Finds the line of a plane to which an entry of VSRAM has scrolled it.
struct PlaneView {
    const uint8_t* vertical_scrolls;
    const uint8_t* names;
    VdpPlaneSize size;
    int screen_y;
    int scroll_shift;

    uint32_t y(size_t entry) const {
        return screen_y + (load_host16(vertical_scrolls + entry * 4) >> scroll_shift);
    }

    const uint8_t* name(uint32_t column, uint32_t y) const {
        return names +
               ((y / VDP_CELL_PIXELS & size.row_mask) << size.width_shift | (column & size.column_mask)) * 2;
    }
};

// Returns the plane's pixel at the screen's left edge. The rest of the line follows it.
const uint8_t* plane_pixels(const VdpLine& line, Layer plane) {
    const uint32_t base = plane == PLANE_A ? vdp_layout.plane_a_base : vdp_layout.plane_b_base;
    const PlaneView view = {&vdp_vsram[plane * 2], &vdp_vram[base], vdp_layout.plane_size, vdp_line,
                            line.double_resolution};
    VdpCellRow& cells = cell_rows[plane];

    // The plane is fetched in pairs of cells, of which the first hangs over the screen's edge.
    const uint32_t scroll = horizontal_scroll(plane);
    const uint32_t first = ~scroll / PAIR_PIXELS * 2 & view.size.column_mask;
    const uint32_t overhang = PAIR_PIXELS - scroll % PAIR_PIXELS;
    const uint32_t pairs = vdp_layout.cells_per_line / 2 + 1;
    uint32_t y = view.y(0);
    if (columns_are_level())
        return cells.pixels({view.name(0, y), view.size.column_mask, first, pairs * 2}, y % VDP_CELL_PIXELS) +
               overhang;

    // Each pair has a vertical scroll of its own, but the one that hangs over shares its neighbour's.
    static std::array<uint8_t, PAIR_PIXELS + SCREEN_WIDTH> staggered;
    for (size_t pair = 0; pair < pairs; y = view.y(pair++)) {
        const size_t column = first + pair * 2;
        std::memcpy(&staggered[pair * PAIR_PIXELS],
                    cells.pair_pixels(view.name(uint32_t(column), y), column, y % VDP_CELL_PIXELS),
                    PAIR_PIXELS);
    }
    return &staggered[overhang];
}

const uint8_t* window_pixels() {
    const uint32_t row = vdp_layout.window_base + (vdp_line / VDP_CELL_PIXELS << vdp_layout.window_shift) * 2;
    const VdpCellRun run = {&vdp_vram[row % VDP_VRAM_SIZE], WINDOW_COLUMN_MASK, 0,
                            uint32_t(vdp_layout.cells_per_line)};
    return cell_rows[WINDOW].pixels(run, vdp_line % VDP_CELL_PIXELS);
}

// A pixel stays in shadow only if no layer has a cell of high priority there, be it transparent or not.
template <bool shadow_highlight>
inline void lay_over(uint8_t* indexes, ByteLanes front) {
    auto behind = load_lanes<ByteLanes>(indexes);
    ByteLanes shadow{};
    if (shadow_highlight) {
        shadow = front & behind & every_byte(VDP_INDEX_SHADOW);
        front &= ~every_byte(VDP_INDEX_SHADOW);
        behind &= ~every_byte(VDP_INDEX_SHADOW);
    }
    const ByteLanes outranked = (behind & ~front) < 0;
    store_lanes(indexes, select_lanes((front == 0) | outranked, behind, front) | shadow);
}

template <bool shadow_highlight>
void lay_span_over(VdpLine& line, const uint8_t* pixels, Span span) {
#pragma GCC unroll 4
    for (ptrdiff_t x = span.left; x < span.right; x += VDP_PIXELS_AT_ONCE)
        lay_over<shadow_highlight>(line.indexes(x), load_lanes<ByteLanes>(pixels + x));
}

// Plane A is drawn in whole cells, so its fine scroll carries it into a window beside it: on the left with
// the pixels of its first cell, on the right with just the priority of its last.
template <bool shadow_highlight>
void lay_plane_a_edges_over(VdpLine& line, const uint8_t* pixels, Span span) {
    constexpr ByteLanes POSITIONS = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const ByteLanes fine_scroll = every_byte(horizontal_scroll(PLANE_A) % VDP_CELL_PIXELS);
    const ByteLanes blank = every_byte(shadow_highlight ? VDP_INDEX_SHADOW : 0);
    const auto lay_edge = [&](int x, ByteLanes kept) {
        lay_over<shadow_highlight>(line.indexes(x),
                                   select_lanes(kept, load_lanes<ByteLanes>(pixels + x), blank));
    };
    if (span.left > 0) lay_edge(span.left - PAIR_PIXELS, POSITIONS >= fine_scroll + VDP_CELL_PIXELS);
    if (span.right < vdp_layout.line_pixels()) lay_edge(span.right, (POSITIONS < fine_scroll) & blank);
}

// The window takes the place of plane A: on whole rows, and on one side of the others.
struct FrontSpans {
    Span plane_a, window;
};

FrontSpans split_front() {
    const int width = vdp_layout.line_pixels();
    const bool below_split = vdp_line / VDP_CELL_PIXELS >= vdp_layout.window_y;
    if (below_split == bool(vdp_regs[VDP_REG_WINDOW_Y] & VDP_WINDOW_FAR_SIDE)) return {{0, 0}, {0, width}};

    const Span left = {0, vdp_layout.window_x * VDP_CELL_PIXELS};
    const Span right = {left.right, width};
    return vdp_regs[VDP_REG_WINDOW_X] & VDP_WINDOW_FAR_SIDE ? FrontSpans{left, right}
                                                            : FrontSpans{right, left};
}

template <bool shadow_highlight>
void lay_front_over(VdpLine& line) {
    const FrontSpans front = split_front();
    if (!front.plane_a.empty()) {
        const uint8_t* pixels = plane_pixels(line, PLANE_A);
        lay_span_over<shadow_highlight>(line, pixels, front.plane_a);
        if (!front.window.empty()) lay_plane_a_edges_over<shadow_highlight>(line, pixels, front.plane_a);
    }
    if (!front.window.empty()) lay_span_over<shadow_highlight>(line, window_pixels(), front.window);
}

// Moves the priorities out of the indexes, to where the sprites look for them.
void separate_priorities(VdpLine& line) {
#pragma GCC unroll 20
    for (int x = 0; x < SCREEN_WIDTH; x += VDP_PIXELS_AT_ONCE) {
        const auto indexes = load_lanes<ByteLanes>(line.indexes(x));
        store_lanes(line.covers(x), indexes & every_byte(VDP_COVER_PRIORITY));
        store_lanes(line.indexes(x), indexes & ~every_byte(VDP_COVER_PRIORITY));
    }
    store_lanes(line.covers(-VDP_PIXELS_AT_ONCE), ByteLanes{});
    store_lanes(line.covers(vdp_layout.line_pixels()), ByteLanes{});
}

} // namespace

void vdp_prepare_planes(const VdpLine& line) {
    const VdpCellStyle style = {line.shadow_highlight,
                                line.double_resolution,
                                {bool(vdp_show_low_priority & 1), bool(vdp_show_high_priority & 1)}};
    for (VdpCellRow& row : cell_rows)
        row.start_over(style);
}

void vdp_draw_planes(VdpLine& line) {
    std::copy_n(plane_pixels(line, PLANE_B), vdp_layout.line_pixels(), line.indexes(0));
    if (line.shadow_highlight)
        lay_front_over<true>(line);
    else
        lay_front_over<false>(line);
    separate_priorities(line);
}
