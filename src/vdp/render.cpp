// The line renderer's two stages: the layers are composed into palette indexes, and those are looked up
// into the screen buffer.
#include "vdp/render.h"

#include "vdp/colors.h"
#include "vdp/layout.h"
#include "vdp/memory.h"
#include "vdp/patterns.h"
#include "vdp/planes.h"
#include "vdp/sprites.h"

#include <algorithm>

int vdp_show_low_priority = 1;
int vdp_show_high_priority = 1;
int vdp_show_sprites = 1;
int vdp_sprite_limit = 1;

namespace {

VdpLine line;

// The layers keep what they have worked out for earlier lines for as long as VRAM and these stay the same.
struct Conditions {
    int screen_mode, show_low_priority, show_high_priority, show_sprites;
    uint32_t sprite_table_base;
    bool operator==(const Conditions&) const = default;
};
Conditions prepared_for;

void prepare_layers(int screen_mode) {
    const Conditions conditions = {screen_mode, vdp_show_low_priority, vdp_show_high_priority,
                                   vdp_show_sprites, vdp_layout.sprite_table_base};
    if ((vdp_vram_dirty & ~VDP_UNWATCHED_VRAM_WRITTEN) || conditions != prepared_for) {
        // Unless the sprites are read whole now, they may be out of date, which the next write anywhere ends.
        const bool written = vdp_vram_dirty & (VDP_VRAM_WRITTEN | VDP_UNWATCHED_VRAM_WRITTEN);
        vdp_vram_watched.fill(!written);
        vdp_prepare_planes(line);
        vdp_prepare_sprites(line, written);
        prepared_for = conditions;
    }
    vdp_vram_dirty = 0;
}

} // namespace

std::span<const uint8_t> vdp_compose_line(bool allow_double_resolution) {
    const int mode = vdp_regs[VDP_REG_MODE4] & ~(allow_double_resolution ? 0 : VDP_MODE4_DOUBLE_RESOLUTION);
    line.shadow_highlight = mode & VDP_MODE4_SHADOW_HIGHLIGHT;
    line.double_resolution = mode & VDP_MODE4_DOUBLE_RESOLUTION;
    if (vdp_regs[VDP_REG_MODE2] & VDP_MODE2_DISPLAY) {
        prepare_layers(mode);
        vdp_draw_planes(line);
        vdp_draw_sprites(line);
    } else {
        line.index_row.fill(line.shadow_highlight ? VDP_INDEX_SHADOW : 0);
    }
    return {line.indexes(0), size_t(vdp_layout.line_pixels())};
}

void vdp_convert_line(std::span<const uint8_t> indexes, uint16_t* cells) {
    // Gathering eight colours in a vector saves seven stores.
#pragma GCC unroll 8
    for (size_t x = 0; x < indexes.size(); x += VDP_CELL_PIXELS) {
        const uint8_t* cell = &indexes[x];
        WordLanes colors = WordLanes(RowLanes{vdp_palette[cell[0]]});
        for (int pixel = 1; pixel < VDP_CELL_PIXELS; ++pixel)
            colors[pixel] = vdp_palette[cell[pixel]];
        store_lanes(cells + x, colors);
    }
}

void vdp_render_line() {
    const std::span<const uint8_t> indexes = vdp_compose_line(true);
    uint16_t* cells = screen_line(vdp_line);
    vdp_update_palette();
    vdp_convert_line(indexes, cells);
    // A narrow line is shown at full width if the game widens the screen before the frame ends.
    if (!vdp_layout.h40()) std::fill(cells + VDP_H32_CELLS * VDP_CELL_PIXELS, cells + SCREEN_WIDTH, 0);
}
