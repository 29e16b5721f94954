// Turns the consoles' colours into display pixels. The work is done on channels of six bits, once for every
// possible colour, so that drawing a line only looks colours up.
#include "vdp/colors.h"

#include "common/pixel_mix.h"
#include "common/screen.h"
#include "vdp/line.h"
#include "vdp/memory.h"

#include <algorithm>
#include <bit>
#include <utility>

int red_max = 255;
int green_max = 255;
int blue_max = 255;
int brightness = 100;
int contrast = 100;
int greyscale = 0;
int invert_colors = 0;

std::array<uint16_t, 0x1000> vdp_color_table;
std::array<uint16_t, 0x10000> direct_color_table;
std::array<uint16_t, 256> vdp_palette;
void (*vdp_color_listener)();

namespace {

constexpr int64_t CHANNEL_MAX = 63;
constexpr int CRAM_COLORS = VDP_CRAM_SIZE / 2;

// The settings can hold any number, hence the width of the arithmetic.
unsigned adjust_level(int64_t level) {
    const int64_t offset = (int64_t{brightness} - 100) * 32 / 100;
    level = std::clamp<int64_t>(level + offset, 0, CHANNEL_MAX);
    return unsigned(std::clamp<int64_t>(level * contrast / 100, 0, CHANNEL_MAX));
}

// The chip keeps only the upper three bits of a CRAM nibble.
unsigned cram_level(uint32_t nibble, int channel_max) {
    constexpr int64_t FULL_SCALE = 224;
    const int64_t product = int64_t{nibble & 0x0E} * 4 * channel_max;
    return adjust_level((product + (product < 0 ? -FULL_SCALE : FULL_SCALE) / 2) / FULL_SCALE);
}

uint16_t pack(unsigned red, unsigned green, unsigned blue) {
    return rgb_to_pixel({uint8_t(red << 2), uint8_t(green << 2), uint8_t(blue << 2)}, rgb555_mode);
}

// The grey is taken from the bits that the pixel format keeps. Blue's weight is doubled for its five.
uint16_t display_color(unsigned red, unsigned green, unsigned blue) {
    if (greyscale) {
        const unsigned kept_green = rgb555_mode ? green & 0x3E : green;
        red = green = blue =
            ((red & 0x3E) * 19660 >> 16) + (kept_green * 38666 >> 16) + (blue / 2 * 14416 >> 16);
    }
    return pack(red, green, blue) ^ (invert_colors ? 0xFFFF : 0);
}

void build_cram_table() {
    for (uint32_t color = 0; color < vdp_color_table.size(); ++color)
        vdp_color_table[color] = display_color(cram_level(color, red_max), cram_level(color >> 4, green_max),
                                               cram_level(color >> 8, blue_max));
}

void build_direct_table() {
    std::array<unsigned, 32> levels;
    for (size_t value = 0; value < levels.size(); ++value)
        levels[value] = adjust_level(int64_t(value) * 2);

    // The top bit of a 32X pixel is its priority, so the table's halves are alike.
    auto entry = direct_color_table.begin();
    for (const unsigned blue : levels)
        for (const unsigned green : levels)
            for (const unsigned red : levels)
                *entry++ = display_color(red, green, blue);
    std::copy(direct_color_table.begin(), entry, entry);
}

} // namespace

void vdp_build_color_tables() {
    build_cram_table();
    build_direct_table();
    vdp_cram_dirty = true;
    if (vdp_color_listener) vdp_color_listener();
}

void vdp_update_palette() {
    if (std::exchange(vdp_cram_dirty, false)) vdp_colors_written = UINT64_MAX;
    if (!vdp_colors_written) return;

    for (uint64_t left = std::exchange(vdp_colors_written, 0); left != 0; left &= left - 1) {
        const unsigned index = std::countr_zero(left);
        vdp_palette[index] = vdp_color_table[vdp_load_word(vdp_cram, index * 2) % vdp_color_table.size()];
    }
    vdp_palette[0] = vdp_palette[vdp_regs[VDP_REG_BACKGROUND]];
    if (!(vdp_regs[VDP_REG_MODE4] & VDP_MODE4_SHADOW_HIGHLIGHT)) return;

    const PixelMixer mixer = exact_mixer();
    const uint16_t half_white = mixer.half(0xFFFF);
    for (int index = 0; index < CRAM_COLORS; ++index) {
        const uint16_t normal = vdp_palette[index];
        const uint16_t shadowed = mixer.half(normal);
        vdp_palette[index + VDP_INDEX_SHADOW] = shadowed;
        vdp_palette[index + VDP_INDEX_HIGHLIGHT] = shadowed + half_white;
        vdp_palette[index + VDP_INDEX_SHADOW + VDP_INDEX_HIGHLIGHT] = normal;
    }
}
