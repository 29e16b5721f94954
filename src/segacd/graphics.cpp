// The graphics unit's registers, its pace and its line renderers. Every address wraps within word RAM.
#include "segacd/graphics.h"

#include "base/bits.h"
#include "segacd/gate_array.h"
#include "segacd/memory.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t ADDRESS_UNIT = 4;
constexpr uint32_t CELL_SIZE = 8;
constexpr uint32_t CELL_ROW_BYTES = 4;
constexpr uint32_t CELL_BYTES = CELL_SIZE * CELL_ROW_BYTES;
constexpr uint32_t STAMP_UNIT = 128;
constexpr uint32_t TRACE_BYTES = 8;
constexpr uint16_t SHAPE_BITS = SCDGFX_REPEAT | SCDGFX_LARGE_STAMPS | SCDGFX_LARGE_MAP;

// A map's entry.
constexpr uint16_t STAMP_NUMBER_MASK = 0x07FF;
constexpr unsigned TRANSFORM_SHIFT = 13;
constexpr uint32_t TRANSFORM_COUNT = 8;

// A position has 13 whole bits and 11 of fraction. A trace vector gives its start with only 3 of fraction.
constexpr unsigned POSITION_FRACTION = 11;
constexpr uint32_t POSITION_RANGE = 0x2000;
constexpr unsigned START_SHIFT = 8;

constexpr uint32_t ONE_LINE = 0x10000;

// Lines drawn in a scanline, in 16.16 fixed point, by the image's width in cells.
constexpr auto scdgfx_speed_table = [] {
    std::array<uint32_t, 64> table = {0x54000, 0x48000, 0x40000, 0x36000, 0x2E000, 0x28000, 0x24000,
                                      0x22000, 0x21000, 0x20000, 0x1E000, 0x1B800, 0x19800, 0x17A00,
                                      0x15C00, 0x13E00, 0x12000, 0x11800, 0x11000, 0x10800, 0x10000};
    for (size_t cells = 21; cells < table.size(); cells++)
        table[cells] = table[cells - 1] - (cells <= 32 ? 0x800 : 0x100);
    return table;
}();

struct ScdGfxState {
    uint16_t stamp_size = 0;
    uint16_t map_base = 0;
    uint16_t v_cells = 0;
    uint16_t image_start = 0;
    uint16_t image_offset = 0;
    uint16_t h_dots = 0;
    uint16_t v_dots = 0;

    // These are set at the start.
    void (*render_line)() = nullptr;
    uint32_t map_address = 0;
    uint32_t trace_address = 0;
    uint32_t row = 0;
    uint32_t budget = 0;
    uint32_t speed = 0;
} scdgfx_regs;

struct RegisterLayout {
    uint16_t ScdGfxState::*field;
    uint16_t mask;
    bool takes_high_byte; // A byte written to the even address counts too.
};

// From SCDGFX_STAMP_SIZE up to the trace base, which holds nothing.
constexpr RegisterLayout REGISTERS[] = {
    {&ScdGfxState::stamp_size, SHAPE_BITS, false}, {&ScdGfxState::map_base, 0xFFE0, true},
    {&ScdGfxState::v_cells, 0x001F, false},        {&ScdGfxState::image_start, 0xFFF8, true},
    {&ScdGfxState::image_offset, 0x003F, false},   {&ScdGfxState::h_dots, 0x01FF, true},
    {&ScdGfxState::v_dots, 0x00FF, true},
};

const RegisterLayout* find_register(uint32_t offset) {
    const uint32_t index = (offset - SCDGFX_STAMP_SIZE) / 2;
    return index < std::size(REGISTERS) ? &REGISTERS[index] : nullptr;
}

uint8_t* word_at(uint32_t address) {
    return &scd_word_ram[address % SCD_WORD_RAM_SIZE];
}

// Where a pixel of a stamp lies.
struct PixelPlace {
    uint16_t offset;
    uint16_t shift;
};

// By the entry's flip and rotation, then by row and column. A stamp is stored as columns of cells.
template <uint32_t size>
constexpr auto PIXEL_PLACES = [] {
    std::array<PixelPlace, TRANSFORM_COUNT * size * size> places{};
    for (uint32_t index = 0; index < places.size(); index++) {
        const uint32_t transform = index / (size * size), y = index / size % size, x = index % size;
        const uint32_t far_x = size - 1 - x, far_y = size - 1 - y;
        const std::pair<uint32_t, uint32_t> sources[TRANSFORM_COUNT] = {
            {x, y}, {far_y, x}, {far_x, far_y}, {y, far_x}, {far_x, y}, {far_y, far_x}, {x, far_y}, {y, x},
        };
        const auto [column, row] = sources[transform];
        const uint32_t offset = (column / CELL_SIZE * size + row) * CELL_ROW_BYTES + column % CELL_SIZE / 2;
        places[index] = {uint16_t(offset ^ HOST_BYTE_XOR), uint16_t(column % 2 ? 0 : 4)};
    }
    return places;
}();

template <uint16_t shape>
uint32_t map_pixel(const uint8_t* map, uint32_t x, uint32_t y) {
    constexpr uint32_t STAMP = shape & SCDGFX_LARGE_STAMPS ? 32 : 16;
    constexpr uint32_t MAP = shape & SCDGFX_LARGE_MAP ? 4096 : 256;
    if (!(shape & SCDGFX_REPEAT) && (x | y) % POSITION_RANGE >= MAP) return 0;

    const uint32_t entry = load_host16(map + 2 * size_t(y % MAP / STAMP * (MAP / STAMP) + x % MAP / STAMP));
    const uint32_t number = entry & STAMP_NUMBER_MASK;
    if (number == 0) return 0;
    const PixelPlace& place =
        PIXEL_PLACES<STAMP>[((entry >> TRANSFORM_SHIFT) * STAMP + y % STAMP) * STAMP + x % STAMP];
    return scd_word_ram[(number * STAMP_UNIT + place.offset) % SCD_WORD_RAM_SIZE] >> place.shift & 0x0F;
}

// All four bits of each of the eight pixels that is not 0.
constexpr uint32_t solid_pixels(uint32_t pixels) {
    pixels |= pixels >> 2;
    return ((pixels | pixels >> 1) & 0x11111111) * 0x0F;
}

// Replaces the pixels of a cell's row that `mask` covers, as far as the priority lets it.
template <uint8_t priority>
void write_cell_row(uint32_t address, uint32_t pixels, uint32_t mask) {
    uint8_t* words = word_at(address);
    const uint32_t old = uint32_t(load_host16(words)) << 16 | load_host16(words + 2);
    if (priority == SCD_PRIORITY_UNDERWRITE) mask &= ~solid_pixels(old);
    if (priority == SCD_PRIORITY_OVERWRITE) mask &= solid_pixels(pixels);
    const uint32_t merged = (old & ~mask) | (pixels & mask);
    store_host16(words, uint16_t(merged >> 16));
    store_host16(words + 2, uint16_t(merged));
}

template <uint8_t priority, uint16_t shape>
void scdgfx_render() {
    const ScdGfxState& gfx = scdgfx_regs;
    const auto trace = [&](uint32_t word) { return load_host16(word_at(gfx.trace_address + 2 * word)); };
    uint32_t x = trace(0) << START_SHIFT, y = trace(1) << START_SHIFT;
    const int32_t dx = int16_t(trace(2)), dy = int16_t(trace(3));

    const uint8_t* map = word_at(gfx.map_address);
    uint32_t address = gfx.image_start * ADDRESS_UNIT + gfx.row * CELL_ROW_BYTES;
    uint32_t column = gfx.image_offset % CELL_SIZE;
    for (uint32_t left = gfx.h_dots; left > 0; column = 0) {
        const uint32_t count = std::min(left, CELL_SIZE - column);
        uint32_t pixels = 0;
        for (uint32_t n = count; n > 0; n--, x += dx, y += dy)
            pixels = pixels << 4 | map_pixel<shape>(map, x >> POSITION_FRACTION, y >> POSITION_FRACTION);

        const unsigned bits_after = 4 * (CELL_SIZE - column - count);
        write_cell_row<priority>(address, pixels << bits_after, ~0u << 4 * (CELL_SIZE - count) >> 4 * column);
        address += (gfx.v_cells + 1) * CELL_BYTES;
        left -= count;
    }
}

// By the priority mode's bits and the shape's together.
constexpr auto RENDERERS = []<size_t... variant>(std::index_sequence<variant...>) {
    constexpr size_t COUNT = 3 * (SHAPE_BITS + 1); // Both priority bits together are like neither.
    return std::array{scdgfx_render<(variant % COUNT & ~SHAPE_BITS), (variant & SHAPE_BITS)>...};
}
(std::make_index_sequence<4 * (SHAPE_BITS + 1)>());

// A map is aligned to its own size. The largest one fills the upper half of word RAM.
uint32_t map_address(uint16_t shape, uint16_t base) {
    switch (shape & (SCDGFX_LARGE_MAP | SCDGFX_LARGE_STAMPS)) {
    case 0: return (base & 0xFF80) * ADDRESS_UNIT;
    case SCDGFX_LARGE_STAMPS: return (base & 0xFFE0) * ADDRESS_UNIT;
    case SCDGFX_LARGE_MAP: return SCD_WORD_RAM_SIZE / 2;
    default: return (base & 0xE000) * ADDRESS_UNIT;
    }
}

void scdgfx_start(uint16_t trace_base) {
    if (scd_word_ram_is_1m()) return;
    ScdGfxState& gfx = scdgfx_regs;
    gfx.render_line = RENDERERS[scd_priority_mode | (gfx.stamp_size & SHAPE_BITS)];
    gfx.map_address = map_address(gfx.stamp_size, gfx.map_base);
    gfx.trace_address = (trace_base & 0xFFFE) * ADDRESS_UNIT;
    gfx.row = gfx.image_offset / CELL_SIZE;
    gfx.budget = gfx.speed = scdgfx_speed_table[gfx.h_dots / CELL_SIZE];
    gfx.stamp_size |= SCDGFX_BUSY;
    scdgfx_step();
}

} // namespace

void scdgfx_reset() {
    scdgfx_regs = {};
}

uint16_t scdgfx_read_word(uint32_t offset) {
    const RegisterLayout* layout = find_register(offset);
    return layout ? scdgfx_regs.*layout->field : 0;
}

void scdgfx_write_word(uint32_t offset, uint16_t value) {
    if (const RegisterLayout* layout = find_register(offset))
        scdgfx_regs.*layout->field = value & layout->mask;
    else if (offset == SCDGFX_TRACE_BASE)
        scdgfx_start(value);
}

// The 68000 puts a byte on both halves of its bus, and the unit takes them both. Only a word stops it.
void scdgfx_write_byte(uint32_t offset, uint8_t value) {
    const RegisterLayout* layout = find_register(offset);
    if (layout && offset % 2 == 0 && !layout->takes_high_byte) return;
    const bool was_busy = scdgfx_busy();
    scdgfx_write_word(offset & ~1u, make_word(value, value));
    if (was_busy && offset == SCDGFX_STAMP_SIZE + 1) scdgfx_regs.stamp_size |= SCDGFX_BUSY;
}

bool scdgfx_busy() {
    return scdgfx_regs.stamp_size & SCDGFX_BUSY;
}

// A job ends in the step after the one that draws its last line, so even the smallest one is still busy when
// the write that starts it is done.
void scdgfx_step() {
    ScdGfxState& gfx = scdgfx_regs;
    if (gfx.v_dots == 0) {
        gfx.stamp_size &= ~SCDGFX_BUSY;
        scd_raise_irq(SCD_IRQ_GRAPHICS);
        return;
    }
    for (; gfx.budget >= ONE_LINE && gfx.v_dots > 0; gfx.budget -= ONE_LINE) {
        gfx.render_line();
        gfx.trace_address += TRACE_BYTES;
        gfx.row++;
        gfx.v_dots--;
    }
    gfx.budget += gfx.speed;
}
