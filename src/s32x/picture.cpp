// Decodes the lines of the 32X's frame buffers and merges them with the Genesis's.
// The top bit of a 32X colour puts it on the other side of the Genesis picture than the mode register says.
#include "s32x/picture.h"

#include "common/screen.h"
#include "s32x/framebuffer.h"
#include "vdp/colors.h"
#include "vdp/render.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

constexpr uint16_t COLOR_PRIORITY = 0x8000;
constexpr uint8_t GENESIS_PIXEL = 0x0F; // An index without these bits is the background.

constexpr int DEBUG_LINES = 220;
constexpr int SWATCHES_PER_ROW = 128;

// No line needs more words than it has pixels.
using LineBytes = std::array<uint8_t, SCREEN_WIDTH * 2>;

// A line that runs past the end of its buffer goes on at the start, and is put together in `spare`.
const uint8_t* fetch_line(const S32xFrameBuffer& buffer, int line, LineBytes& spare) {
    const size_t start = load_be16(&buffer[line * 2]) * 2, before_end = buffer.size() - start;
    if (before_end >= spare.size()) return &buffer[start];
    std::copy_n(&buffer[start], before_end, spare.data());
    std::copy_n(buffer.data(), spare.size() - before_end, &spare[before_end]);
    return spare.data();
}

struct PackedPixels {
    const uint8_t* indexes;

    uint16_t color(size_t x) const { return s32x_palette[indexes[x]]; }
    uint16_t host_color(size_t x) const { return s32x_palette_host[indexes[x]]; }
};

struct DirectPixels {
    std::array<uint16_t, SCREEN_WIDTH> colors;

    explicit DirectPixels(const uint8_t* bytes) {
        for (size_t x = 0; x < colors.size(); x++)
            colors[x] = load_be16(bytes + x * 2);
    }
    uint16_t color(size_t x) const { return colors[x]; }
    uint16_t host_color(size_t x) const { return direct_color_table[colors[x]]; }
};

// Most of a Genesis layer is empty, so it is looked at eight pixels at a time.
template <class Pixels>
void merge(const Pixels& pixels, ByteView genesis, uint16_t* cells) {
    constexpr size_t GROUP = sizeof(uint64_t);
    const uint16_t behind = s32x_vdp.mode & S32X_MODE_PRIORITY ? COLOR_PRIORITY : 0;
    for (size_t first = 0; first < genesis.size(); first += GROUP) {
        for (size_t i = 0; i < GROUP; i++)
            cells[first + i] = pixels.host_color(first + i);
        if (!(load<uint64_t>(&genesis[first]) & GENESIS_PIXEL * 0x0101010101010101)) continue;
        for (size_t i = 0; i < GROUP; i++) {
            const uint8_t index = genesis[first + i];
            if (index & GENESIS_PIXEL && (pixels.color(first + i) & COLOR_PRIORITY) == behind)
                cells[first + i] = vdp_palette[index];
        }
    }
}

// A run is its length less one, and a colour's index. Runs hide the Genesis altogether.
void draw_runs(const uint8_t* run, size_t width, uint16_t* cells) {
    for (size_t x = 0; x < width; run += 2) {
        const size_t length = std::min<size_t>(run[0] + 1, width - x);
        std::fill_n(cells + x, length, s32x_palette_host[run[1]]);
        x += length;
    }
}

void draw_line(int buffer, int line, ByteView genesis, bool shifted) {
    uint16_t* cells = screen_line(line);
    LineBytes spare;
    const uint8_t* bytes = fetch_line(s32x_framebuffers[buffer], line, spare);
    switch (s32x_vdp.pixel_mode()) {
    case S32X_MODE_BLANK: return vdp_convert_line(genesis, cells);
    case S32X_MODE_PACKED: return merge(PackedPixels{bytes + shifted}, genesis, cells);
    case S32X_MODE_DIRECT: return merge(DirectPixels(bytes), genesis, cells);
    case S32X_MODE_RUN_LENGTH: return draw_runs(bytes, genesis.size(), cells);
    }
}

} // namespace

void vdp_render_line_32x() {
    const ByteView genesis = vdp_compose_line(false);
    if (vdp_regs[VDP_REG_MODE2] & VDP_MODE2_DISPLAY) vdp_update_palette();
    draw_line(s32x_vdp.shown_buffer(), vdp_line, genesis, s32x_vdp.shift & S32X_SFT);
}

void s32x_vdp_debug_draw(int buffer) {
    if (s32x_vdp.pixel_mode() == S32X_MODE_BLANK) return;
    constexpr std::array<uint8_t, SCREEN_WIDTH> NO_GENESIS{};
    for (int line = 0; line < DEBUG_LINES; line++)
        draw_line(buffer & 1, line, NO_GENESIS, false);

    for (int index = 0; index < int(s32x_palette_host.size()); index++) {
        const int top = DEBUG_LINES + index / SWATCHES_PER_ROW * 2;
        for (const int line : {top, top + 1})
            std::fill_n(screen_line(line) + index % SWATCHES_PER_ROW * 2, 2, s32x_palette_host[index]);
    }
}
