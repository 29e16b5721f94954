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
constexpr int LINK_BITS = 7;

// Where a coordinate of 0 lies on the screen.
constexpr int ORIGIN = -128;

// In the shadow and highlight mode, the last two colours change what is behind them instead of covering it.
constexpr uint8_t COLOR_HIGHLIGHT = 0x3E;
constexpr uint8_t COLOR_SHADOW = 0x3F;

int sprite_count = 1;

// A sprite made ready for drawing. Its four columns, used or not, run from left to right on the screen.
struct ReadySprite {
    VdpSpriteCacheEntry entry;
    bool visible;
    bool mirrored;
    int row_step;                     // From one line to the next in VRAM.
    std::array<int, 4> column_starts; // Where line 0 of the screen would lie in VRAM.
    RowLanes drawn_columns;
    ByteLanes palette;
    ByteLanes obstacles; // The covers that hide its pixels.
    ByteLanes inherited; // The shadow and highlight that it takes over from what is behind it.
};

// The sprites that touch a band of lines, so that each line has to look at a few only.
constexpr int BAND_LINES = 16;
constexpr int NO_BAND = -1;
int band_top = NO_BAND;
std::array<ReadySprite, VDP_MAX_SPRITES> band_sprites;
size_t band_count;

// The chip holds the vertical half of each entry itself and takes it over only when VRAM is written. A
// table that has merely moved supplies just the horizontal half.
void read_attribute_table(bool whole_entries, bool double_resolution) {
    const uint32_t base = vdp_layout.sprite_table_base;
    const int y_shift = double_resolution ? 1 : 0;
    vdp_watch_vram(base, ENTRY_BYTES << LINK_BITS);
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
        link = bit_field(size_and_link, 0, LINK_BITS);
    } while (link != 0 && count < VDP_MAX_SPRITES);
    if (whole_entries) sprite_count = count;
}

// A sprite's patterns are stored column by column, so the rows of a column follow each other in VRAM.
ReadySprite make_ready(const VdpSpriteCacheEntry& sprite, bool double_resolution) {
    const bool priority = sprite.attr & VDP_NAME_PRIORITY;
    const bool mirrored = sprite.attr & VDP_NAME_HFLIP;
    const bool flipped = sprite.attr & VDP_NAME_VFLIP;
    const int row_bytes = VDP_PATTERN_ROW_BYTES << double_resolution;
    const int first_row =
        (sprite.attr & VDP_NAME_PATTERN) * VDP_CELL_PIXELS + (flipped ? sprite.y_max : -sprite.y);
    const int last_column = (sprite.x_max - sprite.x) / VDP_CELL_PIXELS;
    const int height = (sprite.height_code + 1) * VDP_CELL_PIXELS;
    const auto start = [&](int column) {
        return (first_row + (mirrored ? last_column - column : column) * height) * row_bytes;
    };
    const RowLanes column_x = RowLanes{0, 8, 16, 24} + sprite.x;
    const int right_edge = vdp_layout.line_pixels();
    return {
        .entry = sprite,
        .visible = (vdp_show_sprites & 1) && sprite.x < right_edge && sprite.x_max >= 0,
        .mirrored = mirrored,
        .row_step = flipped ? -row_bytes : row_bytes,
        .column_starts = {start(0), start(1), start(2), start(3)},
        .drawn_columns = (column_x > -VDP_CELL_PIXELS) & (column_x < std::min(sprite.x_max, right_edge)),
        .palette = every_byte(sprite.attr >> VDP_NAME_PALETTE_SHIFT << 4 & VDP_INDEX_PALETTE),
        .obstacles = every_byte(priority ? VDP_COVER_SPRITE : VDP_COVER_SPRITE | VDP_COVER_PRIORITY),
        .inherited = every_byte(priority ? VDP_INDEX_HIGHLIGHT : VDP_INDEX_HIGHLIGHT | VDP_INDEX_SHADOW),
    };
}

std::span<const ReadySprite> sprites_near_line(bool double_resolution) {
    const int top = vdp_line - vdp_line % BAND_LINES;
    if (top != band_top) {
        band_top = top;
        band_count = 0;
        for (const VdpSpriteCacheEntry& sprite : std::span(vdp_sprite_cache).first(sprite_count))
            if (sprite.y < top + BAND_LINES && sprite.y_max >= top)
                band_sprites[band_count++] = make_ready(sprite, double_resolution);
    }
    return std::span(band_sprites).first(band_count);
}

inline VdpPixels fetch_pixels(const ReadySprite& sprite, int y) {
    const auto row = [&](int column) {
        return int32_t(
            load<uint32_t>(&vdp_vram[uint16_t(sprite.column_starts[column] + y * sprite.row_step)]));
    };
    return vdp_unpack_rows(RowLanes{row(0), row(1), row(2), row(3)} & sprite.drawn_columns, sprite.mirrored);
}

// Returns the covers that the sprite's opaque pixels have met.
template <bool shadow_highlight>
inline ByteLanes paint(VdpLine& line, const ReadySprite& sprite, ptrdiff_t x, ByteLanes pixels) {
    const auto covers = load_lanes<ByteLanes>(line.covers(x));
    const auto behind = load_lanes<ByteLanes>(line.indexes(x));
    const ByteLanes opaque = pixels > 0;
    const ByteLanes shown = opaque & ((covers & sprite.obstacles) == 0);

    ByteLanes front = pixels | sprite.palette;
    ByteLanes claimed = opaque;
    if (shadow_highlight) {
        const ByteLanes lights = front == every_byte(COLOR_HIGHLIGHT);
        const ByteLanes shades = front == every_byte(COLOR_SHADOW);
        const ByteLanes changed =
            behind | (lights & every_byte(VDP_INDEX_HIGHLIGHT)) | (shades & every_byte(VDP_INDEX_SHADOW));
        front = select_lanes(lights | shades, changed, front | (behind & sprite.inherited));
        claimed &= ~(shown & (lights | shades));
    }
    store_lanes(line.indexes(x), select_lanes(shown, front, behind));
    store_lanes(line.covers(x), covers | (claimed & every_byte(VDP_COVER_SPRITE)));
    return opaque & covers;
}

template <bool shadow_highlight>
void draw_line(VdpLine& line) {
    const int y = vdp_line;
    int cells_left = vdp_sprite_limit ? vdp_layout.cells_per_line : INT32_MAX;
    bool first = true;
    ByteLanes covers_met{};

    for (const ReadySprite& sprite : sprites_near_line(line.double_resolution)) {
        if (y < sprite.entry.y || y > sprite.entry.y_max) continue;
        if (cells_left <= 0) {
            vdp_status |= VDP_STATUS_OVERFLOW;
            break;
        }
        // A sprite at the far left hides all that follow it on its lines, unless it is the first there.
        const ptrdiff_t x = sprite.entry.x;
        if (x == ORIGIN && !first) break;
        first = false;
        cells_left -= sprite.entry.width;
        if (!sprite.visible) continue;

        const VdpPixels pixels = fetch_pixels(sprite, y);
        covers_met |= paint<shadow_highlight>(line, sprite, x, pixels.first);
        if (x + VDP_PIXELS_AT_ONCE <= sprite.entry.x_max)
            covers_met |= paint<shadow_highlight>(line, sprite, x + VDP_PIXELS_AT_ONCE, pixels.second);
    }
    if (any_lane(covers_met & every_byte(VDP_COVER_SPRITE))) vdp_status |= VDP_STATUS_COLLISION;
}

} // namespace

void vdp_prepare_sprites(const VdpLine& line, bool vram_written) {
    if (vdp_vram_dirty) read_attribute_table(vram_written, line.double_resolution);
    band_top = NO_BAND;
}

void vdp_draw_sprites(VdpLine& line) {
    if (line.shadow_highlight)
        draw_line<true>(line);
    else
        draw_line<false>(line);
}
