// The sprites: the attribute table as the renderer last read it, and the drawing of one line of them.
#pragma once

#include <array>
#include <cstdint>

struct VdpLine;

struct VdpSpriteCacheEntry {
    int x, y; // On the screen.
    int x_max, y_max;
    uint8_t width;       // In cells.
    uint8_t height_code; // One less than the height in cells.
    uint16_t attr;
};

// In link order, which is also the order of priority.
constexpr int VDP_MAX_SPRITES = 80;
extern std::array<VdpSpriteCacheEntry, VDP_MAX_SPRITES> vdp_sprite_cache;

// To be called when VRAM, the screen mode or a layer switch has changed.
void vdp_prepare_sprites(const VdpLine& line, bool vram_written);

// Draws the sprites of line `vdp_line` over its planes.
void vdp_draw_sprites(VdpLine& line);
