// The panes with pictures: the tiles in VRAM and in the CD add-on's word RAM, and the video chip's palette.
// Tiles are read round the end of their memory.
#include "base/bits.h"
#include "base/text.h"
#include "common/screen.h"
#include "debugger/panes.h"
#include "segacd/memory.h"
#include "vdp/colors.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

constexpr int TILE_SIDE = 8;
constexpr int TILE_BYTES = 32;
constexpr int PALETTE_LINES = 4;

constexpr int SHEET_COLUMNS = 16;
constexpr int SHEET_ROWS = 20;
constexpr int SHEET_LEFT = 30;
constexpr int SHEET_TOP = 10;
constexpr int LABELS_Y = 222;

constexpr int SWATCHES_LEFT = 180;
constexpr int SWATCHES_TOP = 8;

constexpr DebugColor PATTERN_GREEN = {0x03EB, 0x07CB};

uint16_t* cell_at(int x, int line) {
    return &screen_buffer[line * SCREEN_PITCH + x];
}

// Four bits to a pixel, the leftmost in the high half of its byte.
void draw_tile(ByteView memory, uint32_t address, int left, int top) {
    const uint16_t* colors = &vdp_palette[dbg_tile_palette * PALETTE_LINE_COLORS];
    for (int pixel = 0; pixel < TILE_SIDE * TILE_SIDE; pixel++) {
        const uint8_t pair = memory[(address + pixel / 2) % memory.size() ^ HOST_BYTE_XOR];
        *cell_at(left + pixel % TILE_SIDE, top + pixel / TILE_SIDE) =
            colors[bit_field(pair, pixel % 2 ? 0 : 4, 4)];
    }
}

// Tiles run from left to right in stacks of one or two.
template <int stack_height>
void draw_tiles(ByteView memory) {
    for (int tile = 0; tile < SHEET_COLUMNS * SHEET_ROWS; tile++) {
        const int stack = tile / stack_height;
        const int row = stack / SHEET_COLUMNS * stack_height + tile % stack_height;
        draw_tile(memory, dbg_tile_address + tile * TILE_BYTES,
                  SHEET_LEFT + stack % SHEET_COLUMNS * TILE_SIDE, SHEET_TOP + row * TILE_SIDE);
    }
}

constexpr auto dbg_draw_tiles8 = draw_tiles<1>;
constexpr auto dbg_draw_tiles16 = draw_tiles<2>;

TextRows address_labels(uint32_t memory_size) {
    TextRows labels;
    for (int row = 0; row < SHEET_ROWS; row++)
        labels.push_back(
            text_printf("%.4X", (dbg_tile_address + row * SHEET_COLUMNS * TILE_BYTES) % memory_size));
    return labels;
}

} // namespace

void dbg_draw_vdp_patterns() {
    dbg_draw_pane(
        {"VDP PATTERN", {44, TOP_TITLE_Y}, {12, LABELS_Y}, address_labels(VDP_VRAM_SIZE), &PATTERN_GREEN});
    dbg_draw_tiles8(vdp_vram);
}

void dbg_draw_vdp_palette() {
    dbg_draw_pane({"VDP PALETTE", {200, TOP_TITLE_Y}, {}, {}, &DEBUG_RED});
    for (int y = 0; y < PALETTE_LINES * TILE_SIDE; y++)
        for (int color = 0; color < PALETTE_LINE_COLORS; color++)
            std::fill_n(cell_at(SWATCHES_LEFT + color * TILE_SIDE, SWATCHES_TOP + y), TILE_SIDE,
                        vdp_palette[y / TILE_SIDE * PALETTE_LINE_COLORS + color]);
}

void dbg_draw_word_ram_patterns() {
    dbg_draw_pane({"****** WORD RAM PATTERN ******",
                   {28, TOP_TITLE_Y},
                   {LEFT_ROWS_X, LABELS_Y},
                   address_labels(SCD_WORD_RAM_SIZE)});
    dbg_draw_tiles16(scd_word_ram);
}
