// Unpacks the cells of a name table's row. A column that already holds the right name is left as it is,
// which spares the wide stretches of sky and of nothing that most pictures have.
#include "vdp/cells.h"

#include "vdp/line.h"
#include "vdp/memory.h"
#include "vdp/patterns.h"

#include <tuple>
#include <utility>

namespace {

// The eight rows that a cell shows: all of its pattern's, or the even ones of a pattern of 16.
std::pair<RowLanes, RowLanes> load_rows(uint16_t name, bool double_resolution) {
    const size_t pattern = name & VDP_NAME_PATTERN;
    const auto load = [](size_t address, int part) {
        vdp_watch_flag(address) = true;
        return load_lanes<RowLanes>(&vdp_vram[address + part * sizeof(RowLanes)]);
    };
    const size_t address = pattern * VDP_PATTERN_BYTES;
    if (!double_resolution) [[likely]]
        return {load(address, 0), load(address, 1)};
    const size_t tall = address * 2 % VDP_VRAM_SIZE;
    return {__builtin_shufflevector(load(tall, 0), load(tall, 1), 0, 2, 4, 6),
            __builtin_shufflevector(load(tall, 2), load(tall, 3), 0, 2, 4, 6)};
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
    if (style.shown[priority]) std::tie(top, bottom) = load_rows(name, style.double_resolution);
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
    vdp_watch_vram(uint32_t(names - vdp_vram.data()), (column_mask + 1) * 2);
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
