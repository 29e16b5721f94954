// The circle effect: a ring that swells and shrinks while it walks through all colours, and whose traces the
// blur carries away.
#include "common/screen.h"
#include "vdp/vdp.h"
#include "video/color5.h"
#include "video/effects.h"
#include "video/intro/intro.h"
#include "video/intro/plot.h"
#include "video/presenter.h"

namespace {

constexpr int RING_INSIDE = 20; // How far the innermost circle lies within the radius.
constexpr int RING_CIRCLES = 32;

// Counts to and fro between two ends.
struct Swing {
    int low, high;
    int value = low;
    int direction = 1;

    // True when it turns at the high end.
    bool step() {
        const int next = value + direction;
        if (next < low || next > high)
            direction = -direction;
        else
            value = next;
        return next > high;
    }
};

Swing radius{21, 129};
Swing blue{0, COLOR5_MAX};
Swing green{0, COLOR5_MAX};
int red = 0;

Point intro_circle_center() {
    return {SCREEN_MARGIN + video_picture_size().width / 2,
            vdp_regs[VDP_REG_MODE2] & VDP_MODE2_V30 ? 128 : 120};
}

} // namespace

void intro_circle_step() {
    radius.step();
    if (blue.step() && green.step()) red = (red + 1) & COLOR5_MAX;

    const uint16_t color = Color5{red, green.value, blue.value}.pixel(rgb555_mode);
    for (int circle = 0; circle < RING_CIRCLES; circle++)
        intro_draw_circle(intro_circle_center(), radius.value - RING_INSIDE + circle, color);
    video_blur_screen();
    video_present_frame();
}
