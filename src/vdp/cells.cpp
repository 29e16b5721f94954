// Unpacks the cells of a name table's row. A column that already holds the right name is left as it is,
// which spares the wide stretches of sky and of nothing that most pictures have.
#include "vdp/cells.h"

#include "vdp/line.h"
#include "vdp/patterns.h"

#include <utility>

namespace {

// Four of the eight rows that a cell shows: all of its pattern's, or the even ones of a pattern of 16.
RowLanes load_half(uint16_t name, int half, bool double_resolution) {
    const uint32_t address = (name & VDP_NAME_PATTERN) * VDP_PATTERN_BYTES + half * sizeof(RowLanes);
    if (!double_resolution) return load_lanes<RowLanes>(&vdp_vram[address]);
    const uint8_t* rows = &vdp_vram[address * 2 % VDP_VRAM_SIZE];
    const auto upper = load_lanes<RowLanes>(rows);
    const auto lower = load_lanes<RowLanes>(rows + sizeof upper);
    return __builtin_shufflevector(upper, lower, 0, 2, 4, 6);
}

RowLanes upside_down(RowLanes rows) {
    return __builtin_shufflevector(rows, rows, 3, 2, 1, 0);
}

// What an opaque pixel carries besides its four bits, by the top three bits of its name.
constexpr auto LOOKS = [] {
    std::array<std::array<uint8_t, VDP_PIXELS_AT_ONCE>, 8> looks{};
    for (size_t bits = 0; bits < looks.size(); ++bits)
        looks[bits].fill(uint8_t((bits & 4 ? VDP_COVER_PRIORITY : 0) | (bits << 4 & VDP_INDEX_PALETTE)));
    return looks;
}();

} // namespace

void VdpCellRow::start_over(const VdpCellStyle& new_style) {
    style = new_style;
    latest_run = {};
    unpacked_names.fill(NO_NAME);
}

[[gnu::always_inline]] inline void VdpCellRow::unpack_cell(uint16_t name, size_t column) {
    unpacked_names[column] = name;
    const bool priority = name & VDP_NAME_PRIORITY;
    RowLanes top{}, bottom{};
    if (style.shown[priority]) {
        top = load_half(name, 0, style.double_resolution);
        bottom = load_half(name, 1, style.double_resolution);
    }
    if (name & VDP_NAME_VFLIP) top = upside_down(std::exchange(bottom, upside_down(top)));

    const bool mirrored = name & VDP_NAME_HFLIP;
    const VdpPixels upper = vdp_unpack_rows(top, mirrored);
    const VdpPixels lower = vdp_unpack_rows(bottom, mirrored);
    const auto look = load_lanes<ByteLanes>(&LOOKS[name >> VDP_NAME_PALETTE_SHIFT]);
    const ByteLanes shadow = style.shadow_highlight && !priority ? every_byte(VDP_INDEX_SHADOW) : ByteLanes{};
    const auto store_two_lines = [&](int y, ByteLanes pixels) {
        const auto halves = HalfLanes(pixels | (look & ~(pixels == 0)) | shadow);
        store<uint64_t>(&lines[y][column * VDP_CELL_PIXELS], halves[0]);
        store<uint64_t>(&lines[y + 1][column * VDP_CELL_PIXELS], halves[1]);
    };
    store_two_lines(0, upper.first);
    store_two_lines(2, upper.second);
    store_two_lines(4, lower.first);
    store_two_lines(6, lower.second);
}

void VdpCellRow::unpack(const VdpCellRun& run) {
    latest_run = run;
    const auto [names, column_mask, first, count] = run;
    for (size_t column = first; column < first + count; ++column) {
        const uint16_t name = load_host16(names + (column & column_mask) * 2);
        if (unpacked_names[column] != name) unpack_cell(name, column);
    }
}

void VdpCellRow::unpack_pair(const uint8_t* names, size_t column) {
    latest_run = {};
    unpack_cell(load_host16(names), column);
    unpack_cell(load_host16(names + 2), column + 1);
}
