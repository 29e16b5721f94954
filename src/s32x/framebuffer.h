// The 32X's video side: two frame buffers, of which one is shown while the other is drawn, the palette, and
// the registers. Either the 68000 or the SH-2s own it at a time.
#pragma once

#include "base/bits.h"
#include "base/bytes.h"

#include <array>

enum S32xPixelMode { S32X_MODE_BLANK, S32X_MODE_PACKED, S32X_MODE_DIRECT, S32X_MODE_RUN_LENGTH };

constexpr uint8_t S32X_MODE_PRIORITY = 0x80;
constexpr uint16_t S32X_MODE_NTSC = 0x8000;

constexpr uint8_t S32X_SFT = 0x01; // Packed pixels begin one byte later.

constexpr uint8_t S32X_FS = 0x01;
constexpr uint8_t S32X_FEN = 0x02;
constexpr uint8_t S32X_PEN = 0x20;
constexpr uint8_t S32X_HBLK = 0x40;
constexpr uint8_t S32X_VBLK = 0x80;

// By the low four bits of an address.
enum S32xVdpRegister : uint32_t {
    S32X_VDP_MODE = 0x0,
    S32X_VDP_SHIFT = 0x2,
    S32X_VDP_FILL_LENGTH = 0x4,
    S32X_VDP_FILL_ADDRESS = 0x6,
    S32X_VDP_FILL_DATA = 0x8,
    S32X_VDP_FRAME_CONTROL = 0xA,
};

struct S32xVdp {
    uint8_t mode;
    uint8_t shift;
    uint8_t frame_control;   // FS and FEN.
    uint8_t beam;            // PEN, HBLK and VBLK: the high byte of that register.
    uint8_t pending_control; // Its FS takes effect at the next vertical blank.
    uint8_t fill_length;     // In words, less one.
    uint16_t fill_data;
    uint16_t fill_address;

    S32xPixelMode pixel_mode() const { return S32xPixelMode(mode & 3); }
    int shown_buffer() const { return frame_control & S32X_FS; }
};

extern S32xVdp s32x_vdp;

// Big-endian words. The first 256 say at which word each line's pixels begin.
constexpr uint32_t S32X_FRAMEBUFFER_SIZE = 128 * 1024;
using S32xFrameBuffer = std::array<uint8_t, S32X_FRAMEBUFFER_SIZE>;
extern std::array<S32xFrameBuffer, 2> s32x_framebuffers;
extern uint8_t* s32x_drawn_buffer; // The one that is not shown.

extern std::array<uint16_t, 256> s32x_palette;
extern std::array<uint16_t, 256> s32x_palette_host; // As display colours.

// Clears the registers, both buffers and the palette, as at power-on.
void s32x_vdp_reset();

// Gives the buffer that is not shown to the side that FM names.
void s32x_map_frame_buffers();

// The vertical blank begins, and with it a swap that was waiting.
void s32x_vdp_begin_vblank();

// Whether the byte at the address holds FEN.
constexpr bool s32x_vdp_holds_fen(uint32_t address) {
    return (address & 0xF) == S32X_VDP_FRAME_CONTROL + 1;
}

// A register's value. A program's read of FEN also flips it.
uint16_t s32x_vdp_peek(uint32_t address);
uint8_t s32x_vdp_read_byte(uint32_t address);
uint16_t s32x_vdp_read_word(uint32_t address);
void s32x_vdp_write_byte(uint32_t address, uint8_t value);
void s32x_vdp_write_word(uint32_t address, uint16_t value);

inline uint16_t s32x_palette_read(uint32_t address) {
    return s32x_palette[address / 2 % s32x_palette.size()];
}
void s32x_palette_write(uint32_t address, uint16_t color);

// To be called when `direct_color_table` has changed.
void s32x_convert_palette();

inline uint8_t s32x_fb_read_byte(uint32_t address) {
    return s32x_drawn_buffer[address % S32X_FRAMEBUFFER_SIZE];
}

inline uint16_t s32x_fb_read_word(uint32_t address) {
    return load_be16(&s32x_drawn_buffer[address & (S32X_FRAMEBUFFER_SIZE - 2)]);
}

// A zero byte is transparent: it never reaches the buffer.
inline void s32x_fb_write_byte(uint32_t address, uint8_t value) {
    if (value) s32x_drawn_buffer[address % S32X_FRAMEBUFFER_SIZE] = value;
}

// The 128 KB after the buffer are its overwrite image, in which the same holds for the halves of a word.
inline void s32x_fb_write_word(uint32_t address, uint16_t value) {
    uint8_t* word = &s32x_drawn_buffer[address & (S32X_FRAMEBUFFER_SIZE - 2)];
    if (!(address & S32X_FRAMEBUFFER_SIZE)) return store_be16(word, value);
    if (high_byte(value)) word[0] = high_byte(value);
    if (low_byte(value)) word[1] = low_byte(value);
}
