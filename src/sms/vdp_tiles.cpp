// Decoding the Master System's tiles.
#include "sms/vdp_tiles.h"

#include "base/bytes.h"
#include "sms/vdp.h"
#include "vdp/vdp.h"

#include <utility>

// Turns changed tiles into ready rows of pixels, in four orientations. Marking a tile puts it on a
// list; updating empties that list from its end and decodes each tile from video RAM as it is
// then. Until that update runs, the cache still holds a marked tile's old pixels.
std::array<SmsPixels, 4 * SMSVDP_TILES * 8> smsvdp_tile_cache;

namespace {

constexpr int MIRRORED = SMSVDP_TILES * 8;
constexpr int UPSIDE_DOWN = 2 * MIRRORED;

// A plane's byte as eight pixels of 0 or 1.
constexpr auto PLANE_PIXELS = [] {
    std::array<SmsPixels, 256> table{};
    for (unsigned plane = 0; plane < table.size(); ++plane) {
        std::array<uint8_t, 8> pixels{};
        for (int x = 0; x < 8; ++x)
            pixels[x] = plane >> (7 - x) & 1;
        table[plane] = std::bit_cast<SmsPixels>(pixels);
    }
    return table;
}();

std::array<bool, SMSVDP_TILES> is_dirty;
std::array<uint16_t, SMSVDP_TILES> dirty_tiles;
int dirty_count = 0;

void decode_tile(int tile) {
    const uint8_t* planes = &vdp_vram[tile * SMSVDP_TILE_SIZE];
    SmsPixels* const rows = &smsvdp_tile_cache[tile * 8];
    for (int y = 0; y < 8; ++y) {
        SmsPixels pixels = 0;
        // Each byte looked up is 0 or 1, so a shift of at most 3 can't spill into the neighbouring
        // pixel.
        for (int plane = 0; plane < 4; ++plane)
            pixels |= PLANE_PIXELS[*planes++] << plane;
        rows[y] = rows[UPSIDE_DOWN + 7 - y] = pixels;
        rows[MIRRORED + y] = rows[MIRRORED + UPSIDE_DOWN + 7 - y] = byte_swap(pixels);
    }
}

} // namespace

void smsvdp_mark_tile_dirty(int tile) {
    // The flag admits a tile once until it is decoded, so the list can't outgrow its 512 entries.
    if (!std::exchange(is_dirty[tile], true)) dirty_tiles[dirty_count++] = tile;
}

void smsvdp_update_tile_cache() {
    while (dirty_count > 0) {
        const int tile = dirty_tiles[--dirty_count];
        is_dirty[tile] = false;
        decode_tile(tile);
    }
}
