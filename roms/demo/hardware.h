// The console's registers as the 68000 sees them, and the few things that the demo does with the video chip.
#pragma once

#include <stdint.h>

#define Z80_RAM ((volatile uint8_t*)0xA00000)
#define YM2612 ((volatile uint8_t*)0xA04000)
#define PAD_DATA (*(volatile uint8_t*)0xA10003)
#define PAD_CONTROL (*(volatile uint8_t*)0xA10009)
#define Z80_BUS_REQUEST (*(volatile uint16_t*)0xA11100)
#define Z80_RESET (*(volatile uint16_t*)0xA11200)
#define VDP_DATA (*(volatile uint16_t*)0xC00000)
#define VDP_CONTROL (*(volatile uint16_t*)0xC00004)
#define PSG (*(volatile uint8_t*)0xC00011)

enum { PAD_SELECT = 0x40 };
enum {
    PAD_UP = 0x01,
    PAD_DOWN = 0x02,
    PAD_LEFT = 0x04,
    PAD_RIGHT = 0x08,
    PAD_B = 0x10,
    PAD_C = 0x20,
    PAD_A = 0x40,
    PAD_START = 0x80
};

enum {
    VDP_MODE1 = 0,
    VDP_MODE2 = 1,
    VDP_PLANE_A = 2,
    VDP_WINDOW = 3,
    VDP_PLANE_B = 4,
    VDP_SPRITE_TABLE = 5,
    VDP_BACKGROUND = 7,
    VDP_HINT_COUNTER = 10,
    VDP_MODE3 = 11,
    VDP_MODE4 = 12,
    VDP_HSCROLL_TABLE = 13,
    VDP_INCREMENT = 15,
    VDP_PLANE_SIZE = 16,
    VDP_WINDOW_X = 17,
    VDP_WINDOW_Y = 18,
    VDP_DMA_LENGTH = 19, // Two registers.
    VDP_DMA_SOURCE = 21, // Three registers.
};

// The code bits of an address set-up.
enum { WRITE_VRAM = 0x01, WRITE_CRAM = 0x03, WRITE_VSRAM = 0x05, BY_DMA = 0x20 };

static inline void vdp_set(uint8_t index, uint8_t value) {
    VDP_CONTROL = 0x8000 | index << 8 | value;
}

static inline void vdp_seek(uint8_t code, uint16_t address) {
    VDP_CONTROL = (code & 3) << 14 | (address & 0x3FFF);
    VDP_CONTROL = (code & 0x3C) << 2 | address >> 14;
}

static inline void vdp_dma(uint8_t code, uint16_t address, const void* data, uint16_t bytes) {
    const uint32_t source = (uint32_t)data / 2;
    vdp_set(VDP_DMA_LENGTH, bytes / 2);
    vdp_set(VDP_DMA_LENGTH + 1, bytes / 2 >> 8);
    vdp_set(VDP_DMA_SOURCE, source);
    vdp_set(VDP_DMA_SOURCE + 1, source >> 8);
    vdp_set(VDP_DMA_SOURCE + 2, source >> 16 & 0x7F);
    __asm__ volatile("" ::: "memory"); // The chip is about to read what the compiler may still hold back.
    vdp_seek(code | BY_DMA, address);
}
