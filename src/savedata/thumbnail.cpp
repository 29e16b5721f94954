// Shrinking the screen to a preview, and finding the preview in a state file.
#include "savedata/thumbnail.h"

#include "base/files.h"
#include "common/console.h"
#include "common/pixel_mix.h"
#include "common/preview.h"
#include "platform/clock.h"
#include "savedata/movie.h"
#include "savedata/settings.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

// Which pixels of the screen make up one of the preview's.
struct Grid {
    int left;
    int x_step;
    int y_step;
};

Grid sampling_grid() {
    if (sms_started) return {8, 3, 3};
    return vdp_regs[VDP_REG_MODE4] & VDP_MODE4_H40 ? Grid{0, 4, 4} : Grid{8, 3, 4};
}

// Mixes a block's first line and first column, the samples that come last weighing most.
uint16_t shrink_block(const uint16_t* corner, const Grid& grid) {
    const PixelMixer mixer = plain_mixer();
    uint16_t pixel = corner[0];
    for (int x = grid.x_step - 1; x > 0; x--)
        pixel = mixer.average(pixel, corner[x]);
    for (int y = 1; y < grid.y_step; y++)
        pixel = mixer.average(pixel, corner[y * SCREEN_PITCH]);
    return pixel;
}

bool read_preview(const Path& path) {
    StatePreviewBlock& block = state_preview_block;
    const File file = file_open(path, "rb");
    return file && std::fseek(file.get(), -long(block.size()), SEEK_END) == 0 &&
           std::fread(block.data(), block.size(), 1, file.get()) == 1 &&
           text_of(block).starts_with(PREVIEW_TAG);
}

} // namespace

void shot_make_preview() {
    if (!movie_running()) frame_render_fn();

    const Grid grid = sampling_grid();
    uint8_t* pixel = std::ranges::copy(PREVIEW_TAG, state_preview_block.data()).out;
    for (int row = 0; row < PREVIEW_HEIGHT; row++) {
        const uint16_t* line = screen_line(row * grid.y_step) + grid.left;
        for (int column = 0; column < PREVIEW_WIDTH; column++, pixel += 2)
            store_le16(pixel, shrink_block(line + column * grid.x_step, grid));
    }
}

void state_show_preview(const Path& path, uint32_t duration_ms) {
    osd_preview_active = state_preview_enabled && read_preview(path);
    osd_preview_expiry = clock_milliseconds() + duration_ms;
}
