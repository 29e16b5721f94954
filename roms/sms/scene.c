// The demo's pictures: a title in a night sky, over mountains, a lake and a chequered floor.
// Every tile is a shape in two colours.
#include "demo.h"

// Two bits to a gun.
#define RGB(red, green, blue) ((blue) << 4 | (green) << 2 | (red))

// Fills the palettes, builds the tiles and lays out the picture, all through the video chip's data
// port. A tile joins a one-bit shape with two indices into the colour table, and the map's
// characters serve directly as tile numbers. The colour and shape names are indices, so their
// order must match that of their tables. Each upload sets an address first and then relies on the
// chip to step through memory.
enum { NIGHT, DUSK, GLOW, WHITE, YELLOW, ORANGE, RED, ROCK, SHADE, LAKE, RIPPLE, GRASS, MOSS, PINK };

// Red has the lowest two bits, so ORANGE, RGB(3, 2, 0), is 0x0B. The last two entries stay zero,
// which is black.
static const uint8_t COLORS[16] = {
    RGB(0, 0, 1), RGB(1, 0, 2), RGB(3, 1, 1), RGB(3, 3, 3), RGB(3, 3, 0), RGB(3, 2, 0), RGB(3, 0, 0),
    RGB(1, 1, 2), RGB(1, 0, 1), RGB(0, 1, 2), RGB(1, 2, 3), RGB(0, 2, 1), RGB(0, 1, 1), RGB(3, 1, 3),
};

enum { SOLID, STAR, SPECK, FADE, BRICK, RISING, FALLING, WAVE, BALL };

// A byte is one row, the top one first, its highest bit the leftmost pixel. Set bits take the ink,
// clear ones the paper. FADE sets 0, 2, 2, 4, 4, 6, 6 and 8 pixels down its rows, which blends
// paper into ink.
static const uint8_t SHAPES[][8] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x10, 0x38, 0x10, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00}, {0x00, 0x88, 0x22, 0xAA, 0x55, 0xEE, 0xBB, 0xFF},
    {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0x00}, {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF},
    {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF}, {0x00, 0x00, 0x7C, 0x00, 0x00, 0x00, 0x07, 0x00},
    {0x3C, 0x4E, 0x9F, 0xBF, 0xFF, 0xFF, 0x7E, 0x3C},
};

// A tile's number is the character that stands for it in the map. The balls follow.
static const struct {
    uint8_t number, shape, ink, paper;
} TILES[] = {
    {' ', SOLID, NIGHT, NIGHT},      {'*', STAR, WHITE, NIGHT},        {'.', SPECK, RIPPLE, NIGHT},
    {'1', BRICK, WHITE, DUSK},       {'2', BRICK, YELLOW, DUSK},       {'3', BRICK, ORANGE, DUSK},
    {'4', BRICK, GLOW, DUSK},        {'5', BRICK, RED, DUSK},          {':', FADE, DUSK, NIGHT},
    {';', FADE, GLOW, DUSK},         {'-', SOLID, GLOW, GLOW},         {'(', RISING, WHITE, GLOW},
    {')', FALLING, RIPPLE, GLOW},    {'<', RISING, ROCK, GLOW},        {'>', FALLING, SHADE, GLOW},
    {'r', SOLID, ROCK, ROCK},        {'s', SOLID, SHADE, SHADE},       {'~', WAVE, RIPPLE, LAKE},
    {'=', SOLID, LAKE, LAKE},        {'g', SOLID, GRASS, GRASS},       {'m', SOLID, MOSS, MOSS},
    {TILE_BALL, BALL, YELLOW, 0},    {TILE_BALL + 1, BALL, RIPPLE, 0}, {TILE_BALL + 2, BALL, PINK, 0},
    {TILE_BALL + 3, BALL, WHITE, 0},
};

// clang-format off
static const char MAP[ROWS][COLUMNS + 1] = {
    "   .      *        .      .     ",
    " *     .      .       *       . ",
    "     .     .      *      .      ",
    "  .      *     .      .      *  ",
    "    .   1 1 111 1 1  1     .    ",
    " .      2 2 2   2 2 2 2       . ",
    "     *  3 3 33   3  333  .      ",
    "  .     4 4 4   4 4 4 4     *   ",
    "         5  555 5 5 5 5   .     ",
    "::::::::::::::::::::::::::::::::",
    ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;",
    "---()--------------()-----------",
    "--<rs>-----<>-----<rs>-----()---",
    "-<rrss>---<rs>---<rrss>---<rs>--",
    "<rrrsss>-<rrss>-<rrrsss>-<rrss>-",
    "~==~===~=~====~==~===~~===~==~==",
    "==~~====~===~~====~====~==~~===~",
    "~===~~~=====~===~~====~~~====~==",
    "ggmmggmmggmmggmmggmmggmmggmmggmm",
    "mmggmmggmmggmmggmmggmmggmmggmmgg",
    "ggggmmmmggggmmmmggggmmmmggggmmmm",
    "mmmmggggmmmmggggmmmmggggmmmmgggg",
    "ggggggggmmmmmmmmggggggggmmmmmmmm",
    "mmmmmmmmggggggggmmmmmmmmgggggggg",
};
// clang-format on

// The background and the sprites get the same colours. The Game Gear has four bits to a gun.
static void load_colors(void) {
    vdp_command(VDP_WRITE_CRAM);
    for (uint8_t i = 0; i < 32; ++i) {
        const uint8_t color = COLORS[i % 16];
#if GAME_GEAR
        // Times 5 repeats two bits as four, so 3 becomes 15. ORANGE, 0x0B, spreads to 0x23 and
        // gives 0xAF: green 10, red 15. Blue goes in the second byte.
        vdp_data = ((color & 0x03) | (color & 0x0C) << 2) * 5;
        vdp_data = (color >> 4) * 5;
#else
        vdp_data = color;
#endif
    }
}

static void load_tile(const uint8_t* shape, uint8_t ink, uint8_t paper) {
    for (uint8_t row = 0; row < 8; ++row) {
        const uint8_t bits = *shape++;
        // A row is four bytes, one for each bit of the colour index. With ink 4 and paper 1 they
        // are ~bits, 0, bits, 0. A bit set in both colours gives 0xFF.
        for (uint8_t plane = 1; plane <= 8; plane <<= 1)
            vdp_data = (ink & plane ? bits : 0) | (paper & plane ? ~bits : 0);
    }
}

void scene_draw(void) {
    load_colors();
    for (uint8_t i = 0; i < sizeof TILES / sizeof *TILES; ++i) {
        // A tile takes 32 bytes, eight rows of four planes, so '*', number 42, starts at 1344.
        vdp_command(VDP_WRITE_VRAM + TILES[i].number * 32);
        load_tile(SHAPES[TILES[i].shape], TILES[i].ink, TILES[i].paper);
    }
    vdp_command(VDP_WRITE_VRAM + NAME_TABLE);
    for (uint8_t row = 0; row < ROWS; ++row) {
        for (const char* tile = MAP[row]; *tile; ++tile) {
            vdp_data = *tile;
            // The high byte of a cell holds the ninth bit of the tile number and the flags for
            // flipping, palette and priority, all of them off here.
            vdp_data = 0;
        }
    }
}
