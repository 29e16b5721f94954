// The Genesis's layer of the 32X demo: a title, and the sun and islands on the horizon, which turn with
// the flight that the SH-2s draw behind them.
#include "demo/hardware.h"

#define HEADING (*(volatile int16_t*)0xA1512E) // In 4096ths of a turn.

enum { STATUS_VBLANK = 8, DISPLAY_ON = 0x44 };
enum { PLANE_A = 0xC000, PLANE_B = 0xE000, HSCROLL = 0xFC00, PLANE_COLUMNS = 64 };
enum { ISLAND = 1, SHADOW = 2, SUN = 3, LETTER = 8 }; // Colours; the last two begin a gradient.
enum { HORIZON = 48, SUN_X = 256, SUN_RADIUS = 36 };  // In the canvas's pixels.
enum { CANVAS_ROWS = HORIZON / 8, CANVAS_TILES = CANVAS_ROWS * PLANE_COLUMNS };

static const uint8_t REGISTERS[] = {
    0x04, 0x14, PLANE_A >> 10, 0, PLANE_B >> 13, 0x7C, 0, 0, 0, 0, 0, 0, 0x81, HSCROLL >> 10, 0, 2, 0x01,
};
static const uint16_t COLORS[] = {
    0x000, 0x424, 0x402, 0xAEE, 0x6EE, 0x4EE, 0x4CE, 0x6CE, 0xEEE, 0xEEE, 0xEEC, 0xECA, 0x8CE, 0xAEE, 0xEEE,
};

// "VEXA 32X", a bit to each block of four by four pixels.
static const uint8_t TITLE[7][8] = {
    {0x22, 0x3E, 0x22, 0x1C, 0, 0x3C, 0x1C, 0x22}, {0x22, 0x20, 0x22, 0x22, 0, 0x02, 0x22, 0x22},
    {0x22, 0x20, 0x14, 0x22, 0, 0x02, 0x02, 0x14}, {0x22, 0x3C, 0x08, 0x3E, 0, 0x1C, 0x0C, 0x08},
    {0x22, 0x20, 0x14, 0x22, 0, 0x02, 0x10, 0x14}, {0x14, 0x20, 0x22, 0x22, 0, 0x02, 0x20, 0x22},
    {0x08, 0x3E, 0x22, 0x22, 0, 0x3C, 0x3E, 0x22},
};

// The islands' height at every eighth pixel.
static const uint8_t SKYLINE[PLANE_COLUMNS + 1] = {
    0, 0, 2,  5,  4,  9,  6,  2, 0, 0, 0, 0, 0, 3, 8, 15, 12, 19, 24, 17, 13, 14,
    7, 4, 2,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 3, 6, 5,  10, 8,  3,  0,  0,  0,
    2, 4, 11, 16, 13, 18, 10, 5, 6, 2, 0, 0, 0, 2, 7, 5,  8,  3,  0,  0,  0,
};

// A picture as wide as a plane, in tiles that run from left to right and then down.
static _Alignas(2) uint8_t canvas[CANVAS_ROWS][PLANE_COLUMNS][8][4];

static void fill(int16_t left, int16_t top, int16_t width, int16_t height, uint8_t color) {
    for (int16_t y = top; y < top + height; y++) {
        for (int16_t x = left; x < left + width; x++) {
            uint8_t* pair = &canvas[y >> 3][x >> 3][y & 7][x >> 1 & 3];
            *pair = x & 1 ? (*pair & 0xF0) | color : (*pair & 0x0F) | color << 4;
        }
    }
}

static void paint_title(int16_t left, int16_t top, int shadow) {
    for (int16_t row = 0; row < 7; row++)
        for (int16_t letter = 0; letter < 8; letter++)
            for (int16_t block = 0; block < 6; block++)
                if (TITLE[row][letter] << block & 0x20)
                    fill(left + (letter * 6 + block) * 4, top + row * 4, 4, 4,
                         shadow ? SHADOW : LETTER + row);
}

// The gaps between its bands widen towards the horizon.
static void paint_sun(void) {
    int16_t reach = SUN_RADIUS;
    for (int16_t height = 1; height < SUN_RADIUS; height++) {
        while (reach * reach + height * height > SUN_RADIUS * SUN_RADIUS)
            reach--;
        const int16_t band = height >> 3;
        if ((height & 7) >= 3 - band) fill(SUN_X - reach, HORIZON - height, reach * 2, 1, SUN + 4 - band);
    }
}

static void paint_islands(void) {
    for (int16_t x = 0; x < PLANE_COLUMNS * 8; x++) {
        const int16_t left = SKYLINE[x >> 3], slope = SKYLINE[(x >> 3) + 1] - left;
        const int16_t height = left + (slope * (x & 7) >> 3);
        fill(x, HORIZON - height, 1, height, ISLAND);
    }
}

// Moves the canvas into the tiles from `tile` on, and shows them from a row of a plane.
static void show_canvas(uint16_t plane, uint16_t row, uint16_t tile) {
    vdp_dma(WRITE_VRAM, tile * 32, canvas, sizeof canvas);
    vdp_seek(WRITE_VRAM, plane + row * PLANE_COLUMNS * 2);
    for (uint16_t cell = 0; cell < CANVAS_TILES; cell++)
        VDP_DATA = tile + cell;
}

static void scroll_scenery(void) {
    vdp_seek(WRITE_VRAM, HSCROLL + 2);
    VDP_DATA = 160 - SUN_X - (HEADING * 25 >> 6);
}

int main(void) {
    for (unsigned i = 0; i < sizeof REGISTERS; i++)
        vdp_set(i, REGISTERS[i]);
    vdp_seek(WRITE_CRAM, 0);
    for (unsigned i = 0; i < sizeof COLORS / sizeof *COLORS; i++)
        VDP_DATA = COLORS[i];

    __builtin_memset(canvas, 0, sizeof canvas);
    paint_title(66, 2, 1);
    paint_title(64, 0, 0);
    show_canvas(PLANE_A, 5, 1);

    __builtin_memset(canvas, 0, sizeof canvas);
    paint_sun();
    paint_islands();
    show_canvas(PLANE_B, 9, 1 + CANVAS_TILES);
    scroll_scenery();
    vdp_set(VDP_MODE2, DISPLAY_ON);

    for (;;) {
        while (VDP_CONTROL & STATUS_VBLANK) {
        }
        while (!(VDP_CONTROL & STATUS_VBLANK)) {
        }
        scroll_scenery();
    }
}
