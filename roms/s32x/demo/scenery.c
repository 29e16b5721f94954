// The Genesis's layer of the 32X demo: a title, and the sun and islands on the horizon, which turn with
// the flight that the SH-2s draw behind them.
#include "demo/hardware.h"

#define HEADING (*(volatile int16_t*)0xA1512E) // In 4096ths of a turn.

enum { STATUS_VBLANK = 8, DISPLAY_ON = 0x44 };
enum { PLANE_A = 0xC000, PLANE_B = 0xE000, HSCROLL = 0xFC00, PLANE_COLUMNS = 64 };
enum { ISLAND = 1, SHADOW = 2, SUN = 3, LETTER = 8 }; // Colours; the last two begin a gradient.
enum { HORIZON = 48, SUN_X = 256, SUN_RADIUS = 36 };  // In the scenery's pixels.

static const uint8_t REGISTERS[] = {
    0x04, 0x04, PLANE_A >> 10, 0, PLANE_B >> 13, 0x7C, 0, 0, 0, 0, 0, 0, 0x81, HSCROLL >> 10, 0, 2, 0x01,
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

static int title_block(int16_t x, int16_t y) {
    if (x < 0 || y < 0 || y >= 28) return 0;
    const uint16_t block = x >> 2, letter = (uint16_t)(block * 43) >> 8; // Six blocks to a letter.
    return letter < 8 && TITLE[y >> 2][letter] >> (5 - (block - letter * 6)) & 1;
}

static uint8_t title_pixel(int16_t x, int16_t y) {
    if (title_block(x, y)) return LETTER + (y >> 2);
    return title_block(x - 2, y - 2) ? SHADOW : 0;
}

static uint8_t scenery_pixel(int16_t x, int16_t y) {
    const int16_t height = HORIZON - y, across = x - SUN_X, along = x & 7;
    if (height <= 0) return 0;
    const int16_t left = SKYLINE[x >> 3], slope = SKYLINE[(x >> 3) + 1] - left;
    if (height * 8 <= left * 8 + slope * along) return ISLAND;
    if (across * across + height * height >= SUN_RADIUS * SUN_RADIUS) return 0;
    return (height & 7) < 3 - (height >> 3) ? 0 : SUN + 4 - (height >> 3);
}

struct Picture {
    uint16_t plane;
    int16_t column, row, columns, rows; // In cells.
    uint8_t (*pixel)(int16_t x, int16_t y);
};

// Gives each of the picture's cells a tile of its own, and returns the next free tile.
static uint16_t draw(struct Picture picture, uint16_t tile) {
    for (int16_t row = 0; row < picture.rows; row++) {
        for (int16_t column = 0; column < picture.columns; column++, tile++) {
            vdp_seek(WRITE_VRAM, tile * 32);
            uint16_t word = 0;
            for (int16_t i = 0; i < 64; i++) {
                word = word << 4 | picture.pixel(column * 8 + (i & 7), row * 8 + (i >> 3));
                if ((i & 3) == 3) VDP_DATA = word;
            }
            const uint16_t cell = (picture.row + row) * PLANE_COLUMNS + picture.column + column;
            vdp_seek(WRITE_VRAM, picture.plane + cell * 2);
            VDP_DATA = tile;
        }
    }
    return tile;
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

    const uint16_t tile = draw((struct Picture){PLANE_A, 8, 5, 24, 4, title_pixel}, 1);
    draw((struct Picture){PLANE_B, 0, 9, PLANE_COLUMNS, 6, scenery_pixel}, tile);
    vdp_set(VDP_MODE2, DISPLAY_ON);

    for (;;) {
        while (VDP_CONTROL & STATUS_VBLANK) {
        }
        while (!(VDP_CONTROL & STATUS_VBLANK)) {
        }
        scroll_scenery();
    }
}
