// One line of the two scrolling planes and the window. Each is drawn as a strip of cells, in three passes:
// read the names, fetch their pattern rows, and unpack those onto the line.
#include "vdp/planes.h"

#include "vdp/layout.h"
#include "vdp/memory.h"
#include "vdp/patterns.h"
#include "vdp/render.h"

#include <algorithm>

namespace {

// The planes have no use for highlights, so until all are drawn that bit of an index holds its priority.
static_assert(VDP_COVER_PRIORITY == VDP_INDEX_HIGHLIGHT);

// Also the plane's place in a pair of scroll values.
enum Plane { PLANE_A, PLANE_B };

constexpr int NAMES_AT_ONCE = sizeof(WordLanes) / 2;

// A scrolled line touches one cell more than it is wide, and the passes run on to the end of a vector.
constexpr int STRIP_CAPACITY = VDP_H40_CELLS + NAMES_AT_ONCE;

struct Strip {
    int x; // Where the first cell starts on the screen.
    int cells;
    alignas(16) std::array<uint16_t, STRIP_CAPACITY> names;
    alignas(16) std::array<uint16_t, STRIP_CAPACITY> fine_y; // The row within each cell.
    alignas(16) std::array<uint16_t, STRIP_CAPACITY> addresses;
    alignas(16) std::array<uint32_t, STRIP_CAPACITY> rows;
};

Strip strip;

// A range of screen columns.
struct Span {
    int first, count;
};

uint32_t scrolled_y(const VdpLine& line, Plane plane, int column_pair) {
    return vdp_line + (vdp_load_word(vdp_vsram, column_pair * 4 + plane * 2) >> line.double_resolution);
}

const uint8_t* name_row(Plane plane, uint32_t y) {
    const VdpPlaneSize& size = vdp_layout.plane_size;
    const uint32_t base = plane == PLANE_A ? vdp_layout.plane_a_base : vdp_layout.plane_b_base;
    return &vdp_vram[base + ((y / VDP_CELL_PIXELS & size.row_mask) << size.width_shift) * 2];
}

void read_level_names(Plane plane, uint32_t y, uint32_t column) {
    const uint32_t column_mask = vdp_layout.plane_size.column_mask;
    const uint8_t* row = name_row(plane, y);
    column &= column_mask;
    for (int cell = 0; cell < strip.cells; column = 0) {
        const int run = std::min<int>(strip.cells - cell, column_mask + 1 - column);
        std::memcpy(&strip.names[cell], row + column * 2, run * 2);
        cell += run;
    }
    strip.fine_y.fill(y % VDP_CELL_PIXELS);
}

// Every two of the plane's columns have a vertical scroll value of their own. Those that hang over the
// screen's left edge share the first. The strip starts `lead` cells into the pair that hangs over.
void read_staggered_names(const VdpLine& line, Plane plane, uint32_t column, int lead) {
    const uint32_t column_mask = vdp_layout.plane_size.column_mask;
    for (int cell = 0; cell < strip.cells;) {
        const int pair = std::max((lead + cell) / 2 - 1, 0);
        const uint32_t y = scrolled_y(line, plane, pair);
        const uint8_t* row = name_row(plane, y);
        for (const int end = cell + 2; cell < end; ++cell) {
            strip.names[cell] = load_host16(row + ((column + cell) & column_mask) * 2);
            strip.fine_y[cell] = y % VDP_CELL_PIXELS;
        }
        cell -= (lead + cell) % 2;
    }
}

// Returns the fine scroll: how many pixels of the strip's last cell lie beyond the span.
int read_plane_names(const VdpLine& line, Plane plane, Span span) {
    const uint32_t entry = vdp_layout.hscroll_base + (vdp_line & vdp_layout.hscroll_mask) * 4;
    const uint16_t scroll = vdp_load_word(vdp_vram, entry + plane * 2);
    const int fine_x = scroll % VDP_CELL_PIXELS;
    const uint32_t edge_column = uint16_t(~scroll) / VDP_CELL_PIXELS;

    strip.x = (span.first - 1) * VDP_CELL_PIXELS + fine_x;
    strip.cells = span.count + 1;
    if (vdp_regs[VDP_REG_MODE3] & VDP_MODE3_COLUMN_VSCROLL)
        read_staggered_names(line, plane, edge_column + span.first, span.first + edge_column % 2);
    else
        read_level_names(plane, scrolled_y(line, plane, 0), edge_column + span.first);
    return fine_x;
}

void read_window_names(Span span) {
    const uint16_t row =
        uint16_t(vdp_layout.window_base + (vdp_line / VDP_CELL_PIXELS << vdp_layout.window_shift) * 2);
    strip.x = span.first * VDP_CELL_PIXELS;
    strip.cells = span.count;
    std::memcpy(strip.names.data(), &vdp_vram[row + span.first * 2], span.count * 2);
    strip.fine_y.fill(vdp_line % VDP_CELL_PIXELS);
}

void hide_switched_off_rows() {
    for (int cell = 0; cell < strip.cells; ++cell) {
        const int shown =
            strip.names[cell] & VDP_NAME_PRIORITY ? vdp_show_high_priority : vdp_show_low_priority;
        if (!(shown & 1)) strip.rows[cell] = 0;
    }
}

void fetch_rows(const VdpLine& line) {
    const int cells = strip.cells;
    const int doubling = line.double_resolution;
    for (int cell = 0; cell < cells; cell += NAMES_AT_ONCE) {
        const auto names = load_lanes<WordLanes>(&strip.names[cell]);
        const auto flipped = WordLanes((names & VDP_NAME_VFLIP) == VDP_NAME_VFLIP);
        const auto fine_y = load_lanes<WordLanes>(&strip.fine_y[cell]) ^ (flipped & 7);
        // Sixteen bits drop the name's flags, and wrap where VRAM does.
        store_lanes(&strip.addresses[cell], (names * VDP_PATTERN_BYTES + fine_y * VDP_PATTERN_ROW_BYTES)
                                                << doubling);
    }
    for (int cell = 0; cell < cells; cell += NAMES_AT_ONCE)
        for (int i = cell; i < cell + NAMES_AT_ONCE; ++i)
            strip.rows[i] = vdp_pattern_row(strip.addresses[i]);

    // Transparent cells of low priority, which draw nothing, fill the last vector up.
    std::fill_n(&strip.names[cells], VDP_ROWS_AT_ONCE, 0);
    std::fill_n(&strip.rows[cells], VDP_ROWS_AT_ONCE, 0);
    if (!(vdp_show_low_priority & vdp_show_high_priority & 1)) hide_switched_off_rows();
}

void cut_last_cell(int pixels) {
    const int last = strip.cells - 1;
    const uint32_t kept = strip.names[last] & VDP_NAME_HFLIP ? ~0u >> pixels * 4 : ~0u << pixels * 4;
    strip.rows[last] &= std::rotl(kept, 16);
}

// In the two routines below, `look` holds each pixel's palette and, as its sign, its cell's priority.
template <bool shadow_highlight>
void paint_back(uint8_t* indexes, ByteLanes pixels, ByteLanes look) {
    ByteLanes result = pixels | (look & ~(pixels == 0));
    if (shadow_highlight) result |= ~(look < 0) & every_byte(VDP_INDEX_SHADOW);
    store_lanes(indexes, result);
}

template <bool shadow_highlight>
void paint_front(uint8_t* indexes, ByteLanes pixels, ByteLanes look) {
    auto behind = load_lanes<ByteLanes>(indexes);
    const ByteLanes hidden = (pixels == 0) | ((behind & ~look) < 0);
    ByteLanes front = pixels | look;
    if (shadow_highlight) {
        // A cell of high priority lifts the shadow even where it is transparent.
        behind &= ~((look < 0) & every_byte(VDP_INDEX_SHADOW));
        front |= behind & every_byte(VDP_INDEX_SHADOW);
    }
    store_lanes(indexes, select_lanes(hidden, behind, front));
}

// Takes the names of four cells from the lower half of `names`.
VdpPixels spread_looks(WordLanes names) {
    const auto looks = ByteLanes((names >> 1 & VDP_INDEX_PALETTE << 8) | (names & VDP_NAME_PRIORITY));
    const auto twice =
        WordLanes(__builtin_shufflevector(looks, looks, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7));
    const auto left = RowLanes(__builtin_shufflevector(twice, twice, 0, 0, 1, 1, 2, 2, 3, 3));
    const auto right = RowLanes(__builtin_shufflevector(twice, twice, 4, 4, 5, 5, 6, 6, 7, 7));
    return {ByteLanes(__builtin_shufflevector(left, left, 1, 1, 3, 3)),
            ByteLanes(__builtin_shufflevector(right, right, 1, 1, 3, 3))};
}

template <bool back, bool shadow_highlight>
void paint_strip(uint8_t* indexes) {
    constexpr uint64_t ANY_HFLIP = VDP_NAME_HFLIP * 0x0001'0001'0001'0001;
    constexpr auto paint = back ? paint_back<shadow_highlight> : paint_front<shadow_highlight>;
    const ptrdiff_t cells = strip.cells;
    for (ptrdiff_t cell = 0; cell < cells; cell += VDP_ROWS_AT_ONCE) {
        const auto rows = load_lanes<RowLanes>(&strip.rows[cell]);
        if (!back && !shadow_highlight && !any_lane(rows)) continue;

        const auto four_names = load_lanes<uint64_t>(&strip.names[cell]);
        const auto names = WordLanes(HalfLanes{four_names, 0});
        WordLanes ordered = vdp_rows_forwards(rows);
        if (four_names & ANY_HFLIP) {
            const WordLanes per_word = __builtin_shufflevector(names, names, 0, 0, 1, 1, 2, 2, 3, 3);
            ordered =
                select_lanes(WordLanes((per_word & VDP_NAME_HFLIP) == 0), ordered, vdp_rows_mirrored(rows));
        }
        const VdpPixels pixels = vdp_unpack_rows(ordered);
        const VdpPixels looks = spread_looks(names);
        paint(indexes + cell * VDP_CELL_PIXELS, pixels.left, looks.left);
        paint(indexes + cell * VDP_CELL_PIXELS + VDP_PIXELS_AT_ONCE, pixels.right, looks.right);
    }
}

template <bool back>
void paint_strip(VdpLine& line) {
    if (line.shadow_highlight)
        paint_strip<back, true>(line.indexes(strip.x));
    else
        paint_strip<back, false>(line.indexes(strip.x));
}

// The window takes the place of plane A: on whole rows, and on one side of the others.
struct FrontSpans {
    Span plane_a, window;
};

FrontSpans split_front() {
    const int cells = vdp_layout.cells_per_line;
    const bool below_split = vdp_line / VDP_CELL_PIXELS >= vdp_layout.window_y;
    if (below_split == bool(vdp_regs[VDP_REG_WINDOW_Y] & VDP_WINDOW_FAR_SIDE)) return {{0, 0}, {0, cells}};

    const Span left = {0, vdp_layout.window_x};
    const Span right = {vdp_layout.window_x, cells - vdp_layout.window_x};
    return vdp_regs[VDP_REG_WINDOW_X] & VDP_WINDOW_FAR_SIDE ? FrontSpans{left, right}
                                                            : FrontSpans{right, left};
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

void vdp_draw_planes(VdpLine& line) {
    read_plane_names(line, PLANE_B, {0, vdp_layout.cells_per_line});
    fetch_rows(line);
    paint_strip<true>(line);

    const FrontSpans front = split_front();
    if (front.plane_a.count > 0) {
        const int overhang = read_plane_names(line, PLANE_A, front.plane_a);
        fetch_rows(line);
        cut_last_cell(overhang);
        paint_strip<false>(line);
    }
    if (front.window.count > 0) {
        read_window_names(front.window);
        fetch_rows(line);
        paint_strip<false>(line);
    }
    separate_priorities(line);
}
