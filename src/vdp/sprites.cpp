// The sprites of one line: which of them it meets, which of those the chip has time for, and their pixels.
// Sprites are drawn from front to back, and the first to reach a pixel keeps it.
#include "vdp/sprites.h"

#include "base/bits.h"
#include "vdp/layout.h"
#include "vdp/line.h"
#include "vdp/memory.h"
#include "vdp/patterns.h"
#include "vdp/render.h"

#include <algorithm>

std::array<VdpSpriteCacheEntry, VDP_MAX_SPRITES> vdp_sprite_cache;

namespace {

// An entry of the attribute table.
constexpr uint32_t ENTRY_Y = 0;
constexpr uint32_t ENTRY_SIZE_AND_LINK = 2;
constexpr uint32_t ENTRY_ATTR = 4;
constexpr uint32_t ENTRY_X = 6;
constexpr uint32_t ENTRY_BYTES = 8;

// Where a coordinate of 0 lies on the screen.
constexpr int ORIGIN = -128;

// In the shadow and highlight mode, the last two colours change what is behind them instead of covering it.
constexpr uint8_t COLOR_HIGHLIGHT = 0x3E;
constexpr uint8_t COLOR_SHADOW = 0x3F;

int sprite_count = 1;

// The sprites that touch a band of lines, so that each line has to look at a few only.
constexpr int BAND_LINES = 8;
constexpr int NO_BAND = -1;
int band_top = NO_BAND;
std::array<const VdpSpriteCacheEntry*, VDP_MAX_SPRITES> band_sprites;
size_t band_count;

// The chip holds the vertical half of each entry itself and takes it over only when VRAM is written. A
// table that has merely moved supplies just the horizontal half.
void read_attribute_table(bool whole_entries, bool double_resolution) {
    const uint32_t base = vdp_layout.sprite_table_base;
    const int y_shift = double_resolution ? 1 : 0;
    uint32_t link = 0;
    int count = 0;
    do {
        const uint8_t* entry = &vdp_vram[(base + link * ENTRY_BYTES) % VDP_VRAM_SIZE];
        const uint16_t size_and_link = load_host16(entry + ENTRY_SIZE_AND_LINK);
        const uint8_t width = uint8_t(bit_field(size_and_link, 10, 2) + 1);
        VdpSpriteCacheEntry& sprite = vdp_sprite_cache[count++];
        sprite.x = ORIGIN + int(bit_field(load_host16(entry + ENTRY_X), 0, 9));
        sprite.x_max = sprite.x + width * VDP_CELL_PIXELS - 1;
        sprite.attr = load_host16(entry + ENTRY_ATTR);
        if (whole_entries) {
            sprite.width = width;
            sprite.height_code = uint8_t(bit_field(size_and_link, 8, 2));
            sprite.y = ORIGIN + int(bit_field(load_host16(entry + ENTRY_Y), y_shift, 9));
            sprite.y_max = sprite.y + (sprite.height_code + 1) * VDP_CELL_PIXELS - 1;
        }
        link = bit_field(size_and_link, 0, 7);
    } while (link != 0 && count < VDP_MAX_SPRITES);
    if (whole_entries) sprite_count = count;
}

std::span<const VdpSpriteCacheEntry* const> sprites_near_line() {
    const int top = vdp_line - vdp_line % BAND_LINES;
    if (top != band_top) {
        size_t count = 0;
        for (const VdpSpriteCacheEntry& sprite : std::span(vdp_sprite_cache).first(sprite_count))
            if (sprite.y < top + BAND_LINES && sprite.y_max >= top) band_sprites[count++] = &sprite;
        band_top = top;
        band_count = count;
    }
    return std::span(band_sprites).first(band_count);
}

// The sprite's row on this line, from left to right. Columns that lie off the screen come out transparent.
WordLanes fetch_row(const VdpSpriteCacheEntry& sprite, int doubling, int line_pixels) {
    const int row = sprite.attr & VDP_NAME_VFLIP ? sprite.y_max - vdp_line : vdp_line - sprite.y;
    int address = ((sprite.attr & VDP_NAME_PATTERN) * VDP_PATTERN_BYTES + row * VDP_PATTERN_ROW_BYTES)
                  << doubling;
    int step = (sprite.height_code + 1) * VDP_PATTERN_BYTES << doubling;
    const bool mirrored = sprite.attr & VDP_NAME_HFLIP;
    if (mirrored) {
        address += unsigned(sprite.x_max - sprite.x) / VDP_CELL_PIXELS * step;
        step = -step;
    }
    const auto column = [&](int index) { return vdp_pattern_row(uint16_t(address + index * step)); };
    const RowLanes starts = RowLanes{0, 8, 16, 24} + sprite.x;
    const RowLanes drawn = (starts > -VDP_CELL_PIXELS) & (starts < std::min(sprite.x_max, line_pixels));
    const RowLanes rows = RowLanes{column(0), column(1), column(2), column(3)} & drawn;
    return mirrored ? vdp_rows_mirrored(rows) : vdp_rows_forwards(rows);
}

// Returns the pixels on which the sprite has met an earlier one.
template <bool shadow_highlight>
ByteLanes paint(VdpLine& line, int x, ByteLanes pixels, uint16_t attr) {
    const bool priority = attr & VDP_NAME_PRIORITY;
    const auto covers = load_lanes<ByteLanes>(line.covers(x));
    const auto behind = load_lanes<ByteLanes>(line.indexes(x));
    const ByteLanes opaque = pixels > 0;
    const ByteLanes obstacles = priority ? covers & every_byte(VDP_COVER_SPRITE) : covers;
    const ByteLanes shown = opaque & (obstacles == 0);
    const ByteLanes colors = pixels | every_byte(attr >> 9 & VDP_INDEX_PALETTE);

    ByteLanes front = colors;
    ByteLanes claimed = opaque;
    if (shadow_highlight) {
        const ByteLanes lights = colors == every_byte(COLOR_HIGHLIGHT);
        const ByteLanes shades = colors == every_byte(COLOR_SHADOW);
        const ByteLanes changed =
            behind | (lights & every_byte(VDP_INDEX_HIGHLIGHT)) | (shades & every_byte(VDP_INDEX_SHADOW));
        // A sprite of high priority is never in shadow.
        const uint8_t inherited = priority ? VDP_INDEX_HIGHLIGHT : VDP_INDEX_HIGHLIGHT | VDP_INDEX_SHADOW;
        front = select_lanes(lights | shades, changed, colors | (behind & every_byte(inherited)));
        claimed &= ~(shown & (lights | shades));
    }
    store_lanes(line.indexes(x), select_lanes(shown, front, behind));
    store_lanes(line.covers(x), covers | (claimed & every_byte(VDP_COVER_SPRITE)));
    return opaque & covers & every_byte(VDP_COVER_SPRITE);
}

template <bool shadow_highlight>
void draw_line(VdpLine& line) {
    const int y = vdp_line;
    const int line_pixels = vdp_layout.line_pixels();
    const int doubling = line.double_resolution;
    const bool shown = vdp_show_sprites & 1;
    int cells_left = vdp_sprite_limit ? vdp_layout.cells_per_line : INT32_MAX;
    bool first = true;
    ByteLanes collisions{};

    for (const VdpSpriteCacheEntry* sprite : sprites_near_line()) {
        if (y < sprite->y || y > sprite->y_max) continue;
        if (cells_left <= 0) {
            vdp_status |= VDP_STATUS_OVERFLOW;
            break;
        }
        // A sprite at the far left hides all that follow it on its lines, unless it is the first there.
        const int x = sprite->x;
        if (x == ORIGIN && !first) break;
        first = false;
        cells_left -= sprite->width;
        if (!shown || x >= line_pixels || sprite->x_max < 0) continue;

        const uint16_t attr = sprite->attr;
        const VdpPixels pixels = vdp_unpack_rows(fetch_row(*sprite, doubling, line_pixels));
        collisions |= paint<shadow_highlight>(line, x, pixels.left, attr);
        if (x + VDP_PIXELS_AT_ONCE <= sprite->x_max)
            collisions |= paint<shadow_highlight>(line, x + VDP_PIXELS_AT_ONCE, pixels.right, attr);
    }
    if (any_lane(collisions)) vdp_status |= VDP_STATUS_COLLISION;
}

} // namespace

void vdp_reset_sprites() {
    vdp_sprite_cache = {};
    band_top = NO_BAND;
}

void vdp_draw_sprites(VdpLine& line) {
    if (vdp_vram_dirty) {
        read_attribute_table(vdp_vram_dirty & VDP_VRAM_WRITTEN, line.double_resolution);
        vdp_vram_dirty = 0;
        band_top = NO_BAND;
    }
    if (line.shadow_highlight)
        draw_line<true>(line);
    else
        draw_line<false>(line);
}
