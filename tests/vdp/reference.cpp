// The slow compositor. It shares no code with the renderer, and keeps a pixel's properties in plain fields.
#include "reference.h"

#include "base/bits.h"
#include "base/bytes.h"
#include "vdp/render.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

// The colour is palette * 16 + pixel, from 0 to 63. The priority is that of the planes and the
// window. The sprite flag marks a place as taken, even by a sprite hidden behind a plane, so that
// later sprites collide there instead of showing.
struct Dot {
    int color = 0;
    bool priority = false, shadow = false, highlight = false, sprite = false;
};

struct Tile {
    int color; // 0 where it is transparent.
    // Kept where the colour is 0 too, because a transparent tile with priority still lifts the
    // shadow.
    bool priority;
};

// Position in screen pixels, with the table's offset of 128 already taken off, and size in
// patterns from 1 to 4. The name is the raw word with priority, palette and flips.
struct Sprite {
    int x, y, width, height, name;
};

int vram_byte(int address) {
    // The mask lets callers pass addresses beyond 64K, which wrap. The exclusive or finds the byte
    // within words kept in host order.
    return vdp_vram[(address & 0xFFFF) ^ HOST_BYTE_XOR];
}

int vram_word(int address) {
    return vram_byte(address) << 8 | vram_byte(address + 1);
}

// One object serves one line: the fields below read the registers when it is created, and the
// sprite passes add their events to the result. The width is worked out from h40, so h40 must be
// declared before it.
struct Compositor {
    int y;
    bool doubled;
    bool shadows = bit(vdp_regs[12], 3);
    bool h40 = bit(vdp_regs[12], 0);
    int width = h40 ? 320 : 256;
    ReferenceLine result{};

    // The pixel at (x, y) of an object of `columns` by `rows` patterns, which are stored column by column.
    int object_color(int name, int columns, int rows, int x, int row) const {
        // Flips mirror the whole object, not each pattern, so they come before the pattern is
        // chosen. In a sprite of 2 by 2 patterns, x = 9 and row = 3 pick name + 2, byte 12, low
        // half.
        if (bit(name, 11)) x = columns * 8 - 1 - x;
        if (bit(name, 12)) row = rows * 8 - 1 - row;
        const int pattern = (name & 0x7FF) + x / 8 * rows + row / 8;
        // A doubled pattern has 64 bytes in 16 rows, of which this reads every other one: row 3 is
        // found at byte 24, the pattern's row 6.
        const int byte = vram_byte((pattern * 32 + row % 8 * 4) * (doubled ? 2 : 1) + x % 8 / 2);
        const int pixel = x % 2 ? byte & 15 : byte >> 4;
        return pixel ? int(bit_field(name, 13, 2)) * 16 + pixel : 0;
    }

    Tile tile(int name, int x, int row) const {
        // Hiding a layer takes away its colour but keeps its priority, so shadows look the same as
        // when it is shown.
        const bool shown = bit(name, 15) ? vdp_show_high_priority : vdp_show_low_priority;
        return {shown ? object_color(name, 1, 1, x % 8, row % 8) : 0, bit(name, 15)};
    }

    int hscroll(int plane) const {
        const int entries[] = {0, y % 8, y / 8 * 8, y};
        return vram_word((vdp_regs[13] & 0x3F) * 0x400 + entries[vdp_regs[11] & 3] * 4 + plane * 2);
    }

    Tile plane_tile(int plane, int x) const {
        const int width_code = vdp_regs[16] & 3;
        const int columns = std::array{32, 64, 64, 128}[width_code];
        const int wanted_rows = std::array{32, 64, 32, 128}[vdp_regs[16] >> 4 & 3];
        // Width code 2 repeats a single row whatever height is set. Otherwise a plane holds at
        // most 4096 names, so 128 columns leave 32 rows.
        const int rows = width_code == 2 ? 1 : std::min(wanted_rows, 4096 / columns);

        // The two-cell columns move with the plane, by up to 15 pixels.
        const int scroll = hscroll(plane);
        // With a scroll of 5, pixels 0 to 20 belong to pair 0 and pixel 21 starts pair 1. The
        // partial column at the left edge shares pair 0.
        const int pair = bit(vdp_regs[11], 2) ? std::max(x - scroll % 16, 0) / 16 : 0;
        const int vscroll = load_host16(&vdp_vsram[pair * 4 + plane * 2]);
        // The scroll can be as large as 0xFFFF. The added 0x10000 keeps the dividend from going
        // negative and is a multiple of every plane width.
        const int plane_x = (x - scroll + 0x10000) % (columns * 8);
        const int plane_y = (y + vscroll / (doubled ? 2 : 1)) % (rows * 8);
        const int base = plane == 0 ? (vdp_regs[2] & 0x38) * 0x400 : (vdp_regs[4] & 7) * 0x2000;
        return tile(vram_word(base + (plane_y / 8 * columns + plane_x / 8) * 2), plane_x, plane_y);
    }

    Tile window_tile(int x) const {
        const int base = (vdp_regs[3] & (h40 ? 0x3C : 0x3E)) * 0x400;
        return tile(vram_word(base + (y / 8 * (h40 ? 64 : 32) + x / 8) * 2), x, y);
    }

    bool in_window(int x) const {
        // Bit 7 chooses the side: set, the window runs from the given position to the end; clear,
        // it covers what lies before it. A register of 0 therefore gives no window.
        const bool whole_row = (y / 8 >= (vdp_regs[18] & 0x1F)) == bit(vdp_regs[18], 7);
        return whole_row || (x / 16 >= (vdp_regs[17] & 0x1F)) == bit(vdp_regs[17], 7);
    }

    bool in_plane_a(int x) const { return x >= 0 && x < width && !in_window(x); }

    static void lay_over(Dot& dot, Tile tile) {
        // This comes before the transparency test, since an invisible pixel with priority lifts
        // the shadow too. At equal priority the later layer wins, so callers must go from back to
        // front.
        if (tile.priority) dot.shadow = false;
        if (tile.color == 0 || (dot.priority && !tile.priority)) return;
        dot.color = tile.color;
        dot.priority = tile.priority;
    }

    Dot planes_at(int x) const {
        Dot dot{.shadow = shadows};
        lay_over(dot, plane_tile(1, x));

        // Plane A's outer cells reach into the window: the first whole, the last with its priority only.
        const int fine = hscroll(0) % 8;
        // With a window over x < 80 and a fine scroll of 3, plane A already starts at 75 and shows
        // through transparent window pixels. With a window from 160 on, pixels 160 to 162 get its
        // priority alone.
        if (in_plane_a(x) || in_plane_a(x + 8 - fine))
            lay_over(dot, plane_tile(0, x));
        else if (in_plane_a(x - fine))
            lay_over(dot, {0, plane_tile(0, x).priority});
        if (in_window(x)) lay_over(dot, window_tile(x));
        return dot;
    }

    std::vector<Sprite> line_sprites() {
        std::vector<Sprite> sprites;
        int cells = 0;
        // Link 0 ends the chain, and the count ends one that loops. The list keeps the chain's
        // order, in which earlier sprites lie in front.
        for (int count = 0, link = 0; count < 80 && (count == 0 || link != 0); ++count) {
            const int entry = (vdp_regs[5] & (h40 ? 0x7E : 0x7F)) * 0x200 + link * 8;
            const int size = vram_byte(entry + 2);
            const Sprite sprite = {(vram_word(entry + 6) & 0x1FF) - 128,
                                   (vram_word(entry) >> doubled & 0x1FF) - 128, (size >> 2 & 3) + 1,
                                   (size & 3) + 1, vram_word(entry + 4)};
            link = vram_byte(entry + 3) & 0x7F;
            if (y < sprite.y || y >= sprite.y + sprite.height * 8) continue;
            // The limit is tested before a sprite is added, so one that begins within it is kept
            // whole: at 39 cells a sprite of 4 still fits, and the next on this line sets the
            // overflow.
            result.overflow = vdp_sprite_limit && cells >= width / 8;
            // A raw x of 0 hides the rest of the chain only behind an earlier sprite of this line.
            // As the first it is merely off the screen, yet its cells count.
            if (result.overflow || (sprite.x == -128 && !sprites.empty())) break;
            sprites.push_back(sprite);
            cells += sprite.width;
        }
        return sprites;
    }

    void lay_over(Dot& dot, const Sprite& sprite, int x) {
        const int inner = x - sprite.x;
        if (!vdp_show_sprites || inner < 0 || inner >= sprite.width * 8) return;
        const int column_start = x - inner % 8;
        // Pixels beyond the edge still take part if their column of 8 touches the screen; a column
        // wholly outside cannot collide.
        if (column_start < -7 || column_start >= width) return;
        const int color = object_color(sprite.name, sprite.width, sprite.height, inner, y - sprite.y);
        if (color == 0) return;

        if (dot.sprite) {
            result.collision = true;
        } else if (dot.priority && !bit(sprite.name, 15)) {
            dot.sprite = true;
        } else if (shadows && color >= 0x3E) {
            (color == 0x3E ? dot.highlight : dot.shadow) = true;
        } else {
            dot.color = color;
            dot.sprite = true;
            if (bit(sprite.name, 15)) dot.shadow = false;
        }
    }

    ReferenceLine compose() {
        if (!bit(vdp_regs[1], 6)) return {std::vector<uint8_t>(width, shadows ? 0x40 : 0)};
        const std::vector<Sprite> sprites = line_sprites();
        // The 7 extra pixels on either side are there for collisions alone and add nothing to the
        // indexes.
        for (int x = -7; x < width + 7; ++x) {
            const bool on_screen = x >= 0 && x < width;
            Dot dot = on_screen ? planes_at(x) : Dot{};
            for (const Sprite& sprite : sprites)
                lay_over(dot, sprite, x);
            if (on_screen)
                result.indexes.push_back(uint8_t(dot.color + dot.shadow * 64 + dot.highlight * 128));
        }
        return result;
    }
};

} // namespace

ReferenceLine reference_line(int y, bool allow_double_resolution) {
    return Compositor{y, allow_double_resolution && bit(vdp_regs[12], 2)}.compose();
}
