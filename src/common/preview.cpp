// Drawing a save state's picture.
#include "common/preview.h"

#include "base/bytes.h"
#include "common/screen.h"

#include <algorithm>

// Holds a save state's picture and copies it into the screen buffer inside a blue frame one cell
// wide.
StatePreviewBlock state_preview_block;

bool osd_preview_active = false;
uint32_t osd_preview_expiry = 0;

void shot_draw_preview(int y, int x) {
    constexpr uint16_t BLUE = 0x001F;
    constexpr int TOP_AT_Y_ZERO = 181;
    constexpr int X_LIMIT = 242;
    constexpr int BOX_WIDTH = PREVIEW_WIDTH + 2;
    constexpr int BOX_HEIGHT = PREVIEW_HEIGHT + 2;

    // The box is 62 rows high, so `top` may be 0 to 178, which means `y` from 3 to 181.
    const int top = TOP_AT_Y_ZERO - y;
    if (top < 0 || top + BOX_HEIGHT > SCREEN_HEIGHT || x < 1 || x >= X_LIMIT) return;

    const auto cell = [&](int row, int column) {
        return &screen_buffer[(top + row) * SCREEN_PITCH + x + column];
    };
    // Fills the whole box; the picture then covers all but the border.
    for (int row = 0; row < BOX_HEIGHT; row++)
        std::fill_n(cell(row, -1), BOX_WIDTH, BLUE);

    const uint8_t* pixel = &state_preview_block[PREVIEW_TAG.size()];
    for (int row = 1; row <= PREVIEW_HEIGHT; row++)
        for (int column = 0; column < PREVIEW_WIDTH; column++, pixel += 2)
            *cell(row, column) = load_le16(pixel);
}
