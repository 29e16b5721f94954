// The Master System's line renderer. It composes the background and the sprites eight pixels at a time in a
// line of bytes, and converts the part that the console shows into the screen buffer.
#include "base/bytes.h"
#include "common/screen.h"
#include "sms/vdp.h"
#include "sms/vdp_tiles.h"
#include "vdp/render.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

constexpr int WIDTH = 256;
constexpr int COLUMNS = 32;
constexpr int BACKGROUND_HEIGHT = 224;
constexpr int LOCKED_TOP_LINES = 16;
constexpr int FIRST_LOCKED_COLUMN = 24;

constexpr uint8_t SPRITE_TILES_UPPER = 0x04; // Sprites take the second half of the tiles.

constexpr int SPRITES = 64;
constexpr int SPRITES_PER_LINE = 8;
constexpr uint8_t END_OF_SPRITES = 0xD0; // As a Y position.
constexpr int SPRITE_X_AND_TILE = 128;   // Where these pairs begin in the table.

// The part of the picture that a console shows.
struct Window {
    int left, top, width, height;

    bool has_line(int line) const { return line >= top && line < top + height; }
};

constexpr Window MASTER_SYSTEM_WINDOW = {0, 0, WIDTH, SMSVDP_VISIBLE_LINES};
constexpr Window GAME_GEAR_WINDOW = {48, 24, 160, 144};

const Window& console_window() {
    return sms_is_game_gear ? GAME_GEAR_WINDOW : MASTER_SYSTEM_WINDOW;
}

// The bits of a pixel while its line is composed. The first two make the index into the palette.
constexpr uint8_t COLOR = 0x0F;
constexpr uint8_t SECOND_PALETTE = 0x10;
constexpr uint8_t PRIORITY = 0x20;
constexpr uint8_t SPRITE = 0x40;

constexpr SmsPixels EACH_PIXEL = 0x0101010101010101;

// The margins take what scrolling and sprites draw past the edges.
struct LineBuffer {
    static constexpr int MARGIN = 16;
    alignas(16) std::array<uint8_t, MARGIN + WIDTH + MARGIN> bytes;

    uint8_t* at(int x) { return &bytes[MARGIN + x]; }
};

bool mode1(uint8_t bits) {
    return smsvdp.registers[SMSVDP_REG_MODE1] & bits;
}

bool mode2(uint8_t bits) {
    return smsvdp.registers[SMSVDP_REG_MODE2] & bits;
}

uint8_t backdrop() {
    return (smsvdp.registers[SMSVDP_REG_BACKDROP] & COLOR) | SECOND_PALETTE;
}

// Draws the columns from `first` to before `end`, out of line `y` of the background.
// An entry of the name table is 000PCVHT TTTTTTTT: priority, palette, the two flips and the tile.
template <int first, int end>
void draw_columns(LineBuffer& buffer, unsigned y, unsigned scroll) {
    static constexpr SmsPixels ATTRIBUTES[] = {0, EACH_PIXEL * SECOND_PALETTE, EACH_PIXEL * PRIORITY,
                                               EACH_PIXEL * (SECOND_PALETTE | PRIORITY)};
    const uint8_t* const entries = &vdp_vram[smsvdp.name_table() + y / 8 * COLUMNS * 2];
    const SmsPixels* const rows = &smsvdp_tile_cache[y % 8];
    uint8_t* const pixels = buffer.at(-int(scroll % 8));
#pragma GCC unroll 32
    for (unsigned column = first; column < end; ++column) {
        const size_t entry = load_le16(&entries[(scroll / 8 + column) % COLUMNS * 2]);
        store(&pixels[column * 8], rows[(entry & 0x7FF) * 8] | ATTRIBUTES[entry >> 11 & 3]);
    }
}

unsigned scrolled_line(int line) {
    return (line + smsvdp.registers[SMSVDP_REG_SCROLL_Y]) % BACKGROUND_HEIGHT;
}

unsigned horizontal_scroll() {
    return WIDTH - smsvdp.registers[SMSVDP_REG_SCROLL_X];
}

void draw_background(LineBuffer& buffer, int line) {
    const unsigned y = scrolled_line(line);
    const unsigned scroll = mode1(SMSVDP_MODE1_LOCK_TOP) && line < LOCKED_TOP_LINES ? 0 : horizontal_scroll();
    draw_columns<0, FIRST_LOCKED_COLUMN>(buffer, y, scroll);
    draw_columns<FIRST_LOCKED_COLUMN, COLUMNS + 1>(buffer, mode1(SMSVDP_MODE1_LOCK_RIGHT) ? line : y, scroll);
}

// These two give 1 for each pixel that answers, and 0 for the others.
SmsPixels with_bit(SmsPixels pixels, uint8_t bit) {
    return pixels / bit & EACH_PIXEL;
}

SmsPixels opaque(SmsPixels pixels) {
    return with_bit((pixels & EACH_PIXEL * COLOR) + EACH_PIXEL * COLOR, COLOR + 1);
}

// An earlier sprite stays in front, and so does the opaque part of a tile with priority.
void draw_sprite_pixels(LineBuffer& buffer, int x, SmsPixels colors) {
    const SmsPixels below = load<SmsPixels>(buffer.at(x));
    const SmsPixels covered = opaque(colors), taken = with_bit(below, SPRITE);
    if (covered & taken) smsvdp.status |= SMSVDP_STATUS_COLLISION;
    const SmsPixels shown = (covered & ~taken & ~(with_bit(below, PRIORITY) & opaque(below))) * 0xFF;
    store(buffer.at(x), (below & ~shown) | ((colors | EACH_PIXEL * (SPRITE | SECOND_PALETTE)) & shown));
}

void draw_sprite(LineBuffer& buffer, const uint8_t* x_and_tile, int row) {
    const int x = x_and_tile[0] - (mode1(SMSVDP_MODE1_SHIFT_SPRITES) ? 8 : 0);
    int tile = x_and_tile[1] + (smsvdp.registers[SMSVDP_REG_SPRITE_TILES] & SPRITE_TILES_UPPER ? 256 : 0);
    if (mode2(SMSVDP_MODE2_TALL_SPRITES)) tile &= ~1;
    if (!mode2(SMSVDP_MODE2_ZOOM_SPRITES))
        return draw_sprite_pixels(buffer, x, smsvdp_tile_cache[tile * 8 + row]);

    const auto pixels = std::bit_cast<std::array<uint8_t, 8>>(smsvdp_tile_cache[tile * 8 + row / 2]);
    std::array<uint8_t, 16> zoomed;
    for (size_t i = 0; i < zoomed.size(); ++i)
        zoomed[i] = pixels[i / 2];
    draw_sprite_pixels(buffer, x, load<SmsPixels>(&zoomed[0]));
    draw_sprite_pixels(buffer, x + 8, load<SmsPixels>(&zoomed[8]));
}

// One bit for each sprite before the end of the list that crosses the line. A sprite begins on the line
// after its Y position, and only the last 16 positions wrap round to the top.
uint64_t find_sprites(const uint8_t* table, uint8_t line) {
    const uint8_t height = 8 << mode2(SMSVDP_MODE2_TALL_SPRITES) << mode2(SMSVDP_MODE2_ZOOM_SPRITES);
    std::array<uint8_t, SPRITES> crosses;
    for (int n = 0; n < SPRITES; ++n)
        crosses[n] = uint8_t(table[n] + 16) < uint8_t(line + 16) && uint8_t(line - 1 - table[n]) < height;

    // The multiplication gathers the low bits of eight bytes in the top byte.
    uint64_t found = 0;
    for (int n = 0; n < SPRITES; n += 8)
        found |= load<uint64_t, std::endian::little>(&crosses[n]) * 0x0102040810204080 >> 56 << n;

    const auto* const end = static_cast<const uint8_t*>(std::memchr(table, END_OF_SPRITES, SPRITES));
    return end ? found & ((uint64_t(1) << (end - table)) - 1) : found;
}

void draw_sprites(LineBuffer& buffer, int line) {
    if (!vdp_show_sprites) return;

    // Past the edges sprites neither show nor collide.
    std::fill_n(buffer.at(-LineBuffer::MARGIN), LineBuffer::MARGIN, PRIORITY | COLOR);
    std::fill_n(buffer.at(WIDTH), LineBuffer::MARGIN, PRIORITY | COLOR);

    const uint8_t* const table = &vdp_vram[smsvdp.sprite_table()];
    uint64_t found = find_sprites(table, line);
    for (int room = smsvdp.sprite_limit ? SPRITES_PER_LINE : SPRITES; found != 0 && room > 0; --room) {
        const int n = std::countr_zero(found);
        found &= found - 1;
        draw_sprite(buffer, &table[SPRITE_X_AND_TILE + 2 * n], uint8_t(line - 1 - table[n]));
    }
}

template <Window window>
void show(LineBuffer& buffer, int line) {
    const std::span<uint8_t, window.width> pixels(buffer.at(window.left), window.width);
    for (uint8_t& pixel : pixels)
        pixel &= SECOND_PALETTE | COLOR;
    vdp_convert_line(pixels, screen_line(line) + window.left);
}

// Register 2's lowest bit does not blank the picture: programs leave it clear, as in 0x0E for a name table at
// 0x3800, and later chips ignore it.
void render_master_system_line(int line) {
    LineBuffer buffer;
    if (mode2(SMSVDP_MODE2_DISPLAY)) {
        if (vdp_show_low_priority)
            draw_background(buffer, line);
        else
            buffer.bytes.fill(0);
        draw_sprites(buffer, line);
        if (mode1(SMSVDP_MODE1_HIDE_LEFT)) std::fill_n(buffer.at(0), 8, backdrop());
    } else {
        buffer.bytes.fill(backdrop());
    }
    show<MASTER_SYSTEM_WINDOW>(buffer, line);
}

// The locked rows and columns and the switches for the display and the background do not apply.
void render_game_gear_line(int line) {
    constexpr int FIRST = GAME_GEAR_WINDOW.left / 8, END = FIRST + GAME_GEAR_WINDOW.width / 8 + 1;
    LineBuffer buffer{};
    draw_columns<FIRST, END>(buffer, scrolled_line(line), horizontal_scroll());
    draw_sprites(buffer, line);
    show<GAME_GEAR_WINDOW>(buffer, line);
}

} // namespace

void smsvdp_blacken_border() {
    const Window& window = console_window();
    for (int line = 0; line < SCREEN_HEIGHT; ++line) {
        uint16_t* const cells = screen_line(line);
        const int right = window.left + (window.has_line(line) ? window.width : 0);
        std::fill(cells, cells + window.left, 0);
        std::fill(cells + right, cells + SCREEN_WIDTH, 0);
    }
}

void smsvdp_render_line(int line) {
    if (!console_window().has_line(line)) return;
    smsvdp_update_tile_cache();
    if (sms_is_game_gear)
        render_game_gear_line(line);
    else
        render_master_system_line(line);
}
