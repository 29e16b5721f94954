// The video chip's state, its registers with the values that follow from them, and its reset.
#include "base/bits.h"
#include "common/screen.h"
#include "vdp/colors.h"
#include "vdp/dma.h"
#include "vdp/layout.h"
#include "vdp/sprites.h"
#include "vdp/vdp.h"

#include <algorithm>

// Holds the chip's memories and registers, and works out what follows from a register as soon as
// it is written. vdp_set_register keeps the raw byte and refreshes the matching part of
// vdp_layout, the DMA numbers or the dirty flags, which the line renderer and the DMA then go by.
// Reset sends zeros down the same path, so that registers and layout agree.
alignas(16) std::array<uint8_t, VDP_VRAM_SIZE> vdp_vram;
alignas(16) std::array<uint8_t, VDP_CRAM_SIZE> vdp_cram;
alignas(16) std::array<uint8_t, VDP_VSRAM_SIZE> vdp_vsram;
std::array<uint8_t, VDP_REGISTER_COUNT> vdp_regs;
VdpLayout vdp_layout;
// Writes gather bits here, and prepare_layers clears them only on a line drawn with the display
// on.
uint8_t vdp_vram_dirty;
bool vdp_cram_dirty;
// One bit for each word of CRAM: a write to address 6 sets bit 3.
uint64_t vdp_colors_written;

namespace {

constexpr std::array<uint32_t, 4> HSCROLL_MASKS = {0, 7, 0x1F8, 0x1FF};

// By height code and width code. A name table holds 4,096 cells at most, so a wide plane loses height, and
// the invalid width repeats a single row.
constexpr VdpPlaneSize PLANE_SIZES[4][4] = {
    {{5, 0x1F, 0x1F}, {6, 0x3F, 0x1F}, {6, 0x3F, 0}, {7, 0x7F, 0x1F}},
    {{5, 0x1F, 0x3F}, {6, 0x3F, 0x3F}, {6, 0x3F, 0}, {7, 0x7F, 0x1F}},
    {{5, 0x1F, 0x1F}, {6, 0x3F, 0x1F}, {6, 0x3F, 0}, {7, 0x7F, 0x1F}},
    {{5, 0x1F, 0x7F}, {6, 0x3F, 0x3F}, {6, 0x3F, 0}, {7, 0x7F, 0x1F}},
};

// The rest of VSRAM scrolls nothing, and the rest of the palette is rebuilt before a game can show it.
constexpr int VSRAM_BYTES_RESET = 80;
constexpr int PALETTE_ENTRIES_RESET = 100;

// Both tables are larger in the 40-cell mode, which therefore ignores their lowest address bit.
void place_window(bool h40) {
    vdp_layout.window_base = (vdp_regs[VDP_REG_WINDOW] & (h40 ? 0x3C : 0x3E)) << 10;
}

void place_sprite_table(bool h40) {
    vdp_layout.sprite_table_base = (vdp_regs[VDP_REG_SPRITE_TABLE] & (h40 ? 0x7E : 0x7F)) << 9;
}

void split_columns() {
    // The register counts pairs of cells, so 31 would give 62; the cap keeps the split within the
    // line.
    vdp_layout.window_x = std::min((vdp_regs[VDP_REG_WINDOW_X] & 0x1F) * 2, vdp_layout.cells_per_line);
}

void set_screen_width(bool h40) {
    vdp_layout.cells_per_line = h40 ? VDP_H40_CELLS : VDP_H32_CELLS;
    vdp_layout.window_shift = h40 ? 6 : 5;
    place_window(h40);
    place_sprite_table(h40);
    // Comes after cells_per_line is set, which is its cap.
    split_columns();
}

template <class T>
void replace_byte(T& number, int index, uint8_t byte) {
    // Byte 0x12 at index 1 turns 0xABCD into 0x12CD.
    number = T((number & ~(0xFFu << index * 8)) | uint32_t(byte) << index * 8);
}

} // namespace

void vdp_set_register(int index, int value) {
    index &= 0x1F;
    if (index >= VDP_REGISTER_COUNT) return;
    // Stored before the switch, because the helpers read vdp_regs again.
    const uint8_t byte = vdp_regs[index] = uint8_t(value);
    const bool h40 = vdp_regs[VDP_REG_MODE4] & VDP_MODE4_H40;

    switch (index) {
    case VDP_REG_MODE1:
    case VDP_REG_MODE2: vdp_update_irq(); break;
    case VDP_REG_PLANE_A: vdp_layout.plane_a_base = (byte & 0x38) << 10; break;
    case VDP_REG_WINDOW: place_window(h40); break;
    case VDP_REG_PLANE_B: vdp_layout.plane_b_base = (byte & 0x07) << 13; break;
    case VDP_REG_SPRITE_TABLE:
        place_sprite_table(h40);
        vdp_vram_dirty |= VDP_SPRITE_TABLE_MOVED;
        break;
    case VDP_REG_BACKGROUND:
        vdp_regs[index] &= 0x3F;
        vdp_cram_dirty = true;
        break;
    case VDP_REG_MODE3: vdp_layout.hscroll_mask = HSCROLL_MASKS[byte & 3]; break;
    case VDP_REG_MODE4:
        set_screen_width(byte & (VDP_MODE4_H40 | VDP_MODE4_H40_CLOCK));
        vdp_cram_dirty = true;
        break;
    case VDP_REG_HSCROLL_TABLE: vdp_layout.hscroll_base = (byte & 0x3F) << 10; break;
    // A byte of 0x11 picks height code 1 and width code 1, a plane of 64 by 64 cells.
    case VDP_REG_PLANE_SIZE: vdp_layout.plane_size = PLANE_SIZES[bit_field(byte, 4, 2)][byte & 3]; break;
    case VDP_REG_WINDOW_X: split_columns(); break;
    case VDP_REG_WINDOW_Y: vdp_layout.window_y = byte & 0x1F; break;
    case VDP_REG_DMA_LENGTH_LOW: replace_byte(vdp_dma_length, 0, byte); break;
    case VDP_REG_DMA_LENGTH_HIGH: replace_byte(vdp_dma_length, 1, byte); break;
    case VDP_REG_DMA_SOURCE_LOW: replace_byte(vdp_dma_source, 0, byte); break;
    case VDP_REG_DMA_SOURCE_MIDDLE: replace_byte(vdp_dma_source, 1, byte); break;
    case VDP_REG_DMA_SOURCE_HIGH:
        // The top bit is no part of the address, while the operation is taken from the whole byte.
        replace_byte(vdp_dma_source, 2, byte & 0x7F);
        vdp_dma_op = byte & VDP_DMA_OP_MASK;
        break;
    }
}

void vdp_reset() {
    screen_buffer.fill(0);
    vdp_vram.fill(0);
    vdp_cram.fill(0);
    std::fill_n(vdp_vsram.begin(), VSRAM_BYTES_RESET, 0);
    std::fill_n(vdp_palette.begin(), PALETTE_ENTRIES_RESET, 0);
    vdp_sprite_cache = {};

    vdp_status = VDP_STATUS_RESET;
    // Cleared before the registers, as writing the first two modes calls vdp_update_irq.
    vdp_int_pending = 0;
    for (int index = 0; index < VDP_REG_DMA_SOURCE_HIGH; ++index)
        vdp_set_register(index, 0);
    vdp_dma_reset();

    vdp_ctrl_pending = false;
    vdp_ctrl_words = {};
    vdp_access_code = VDP_ACCESS_NONE;
    vdp_port_address = 0;
    // Replaces the flags that the register writes left, so that the next line drawn reads the
    // sprite entries whole, not just their horizontal half.
    vdp_vram_dirty = VDP_VRAM_WRITTEN;
    vdp_cram_dirty = true;
}
