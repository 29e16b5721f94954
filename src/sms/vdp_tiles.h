// The Master System's tiles, decoded from their four bit planes into one byte for each pixel.
// A tile is decoded again only after its video RAM has changed.
#pragma once

#include <array>
#include <cstdint>

constexpr int SMSVDP_TILES = 512;

// Eight pixels, the leftmost at the lowest address.
using SmsPixels = uint64_t;

// The eight rows of every tile: plain, then mirrored, upside down, and both. That is the order of the flip
// bits above the tile's number in an entry of the name table.
extern std::array<SmsPixels, 4 * SMSVDP_TILES * 8> smsvdp_tile_cache;

void smsvdp_mark_tile_dirty(int tile);
void smsvdp_update_tile_cache();
