// The 32X's video registers with the fill and the buffer swap, and its palette.
// The picture itself is made in picture.cpp.
#include "s32x/framebuffer.h"

#include "common/console.h"
#include "s32x/m68k_side.h"
#include "s32x/memory.h"
#include "s32x/system.h"
#include "vdp/colors.h"

#include <algorithm>

S32xVdp s32x_vdp;
std::array<S32xFrameBuffer, 2> s32x_framebuffers;
uint8_t* s32x_drawn_buffer = s32x_framebuffers[1].data();
std::array<uint16_t, 256> s32x_palette;
std::array<uint16_t, 256> s32x_palette_host;

namespace {

// The address counts in its low byte only, so a fill wraps inside its block of 256 words.
void fill() {
    uint8_t* block = &s32x_drawn_buffer[(s32x_vdp.fill_address & 0xFF00) * 2];
    const uint16_t data = s32x_vdp.fill_data;
    const auto fill_words = [&](unsigned first, unsigned end) {
        for (size_t word = first; word < end; word++)
            store_be16(block + word * 2, data);
    };
    const unsigned first = low_byte(s32x_vdp.fill_address), end = first + s32x_vdp.fill_length + 1;
    fill_words(first, std::min(end, 0x100u));
    if (end > 0x100) fill_words(0, end - 0x100);
    s32x_vdp.fill_address = make_word(high_byte(s32x_vdp.fill_address), uint8_t(end));
}

void write_frame_control(uint8_t value) {
    s32x_vdp.pending_control = value;
    if (s32x_vdp.pixel_mode() != S32X_MODE_BLANK && !(s32x_vdp.beam & S32X_VBLK)) return;
    s32x_vdp.frame_control = value;
    s32x_map_frame_buffers();
}

} // namespace

void s32x_vdp_reset() {
    s32x_vdp = {};
    for (S32xFrameBuffer& buffer : s32x_framebuffers)
        buffer.fill(0);
    // As at power-on: a game's first frames must not show the colours of the game before.
    s32x_palette.fill(0);
    s32x_convert_palette();
}

void s32x_map_frame_buffers() {
    s32x_drawn_buffer = s32x_framebuffers[!s32x_vdp.shown_buffer()].data();
    s32x_map_sh2_frame_buffer(s32x_vdp_sh2_access);
    s32x_map_m68k_frame_buffer(!s32x_vdp_sh2_access);
}

void s32x_vdp_begin_vblank() {
    s32x_vdp.beam |= S32X_VBLK | S32X_HBLK | S32X_PEN;
    set_bits(s32x_vdp.frame_control, S32X_FS, s32x_vdp.pending_control & S32X_FS);
    s32x_map_frame_buffers();
}

uint16_t s32x_vdp_peek(uint32_t address) {
    switch (address & 0xE) {
    case S32X_VDP_MODE: return (region_pal ? 0 : S32X_MODE_NTSC) | s32x_vdp.mode;
    case S32X_VDP_SHIFT: return s32x_vdp.shift;
    case S32X_VDP_FILL_LENGTH: return s32x_vdp.fill_length;
    case S32X_VDP_FILL_ADDRESS: return s32x_vdp.fill_address;
    case S32X_VDP_FILL_DATA: return s32x_vdp.fill_data;
    case S32X_VDP_FRAME_CONTROL: return make_word(s32x_vdp.beam, s32x_vdp.frame_control);
    default: return 0;
    }
}

uint8_t s32x_vdp_read_byte(uint32_t address) {
    return address & 1 ? low_byte(s32x_vdp_read_word(address)) : high_byte(s32x_vdp_peek(address));
}

// A fill takes no time here, so FEN flips to satisfy programs that wait for either of its states.
uint16_t s32x_vdp_read_word(uint32_t address) {
    if (s32x_vdp_holds_fen(address | 1)) s32x_vdp.frame_control ^= S32X_FEN;
    return s32x_vdp_peek(address);
}

void s32x_vdp_write_byte(uint32_t address, uint8_t value) {
    switch (address & 0xF) {
    case S32X_VDP_MODE + 1: s32x_vdp.mode = value; break;
    case S32X_VDP_SHIFT + 1: s32x_vdp.shift = value; break;
    case S32X_VDP_FILL_LENGTH + 1: s32x_vdp.fill_length = value; break;
    case S32X_VDP_FRAME_CONTROL + 1: write_frame_control(value); break;
    }
}

void s32x_vdp_write_word(uint32_t address, uint16_t value) {
    switch (address & 0xE) {
    case S32X_VDP_FILL_ADDRESS: s32x_vdp.fill_address = value; break;
    case S32X_VDP_FILL_DATA:
        s32x_vdp.fill_data = value;
        fill();
        break;
    default: s32x_vdp_write_byte(address | 1, low_byte(value));
    }
}

void s32x_palette_write(uint32_t address, uint16_t color) {
    const size_t index = address / 2 % s32x_palette.size();
    s32x_palette[index] = color;
    s32x_palette_host[index] = direct_color_table[color];
}

void s32x_convert_palette() {
    for (size_t index = 0; index < s32x_palette.size(); index++)
        s32x_palette_host[index] = direct_color_table[s32x_palette[index]];
}
