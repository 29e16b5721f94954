// The logo effect. The logo is squeezed by the sine of an angle, so that it seems to turn about its upright
// axis; nothing erases the frames before, which the blur draws out into trails.
#include "video/effects.h"
#include "video/intro/intro.h"
#include "video/intro/logo_art.h"
#include "video/presenter.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float ANGLE_STEP = 0.05f;
constexpr float FULL_TURN = 2 * std::numbers::pi_v<float>;
constexpr float EDGE_ON = 1e-7f; // Stands in for a sine of 0.
constexpr int TOP_LINE = (SCREEN_HEIGHT - LOGO_HEIGHT) / 2;

float angle = 0;

void draw_column(int x, int logo_x) {
    static const LogoPicture logo = intro_paint_logo();
    for (int y = 0; y < LOGO_HEIGHT; y++)
        if (const std::optional<Rgb> color = logo[y * LOGO_WIDTH + logo_x])
            screen_line(TOP_LINE + y)[x] = rgb_to_pixel(*color, rgb555_mode);
}

} // namespace

void intro_logo_step() {
    angle = std::fmod(angle + ANGLE_STEP, FULL_TURN);
    const float sine = std::sin(angle);
    const float scale = 1 / (sine == 0 ? EDGE_ON : sine);

    const int width = video_picture_size().width;
    for (int x = 0; x < width; x++) {
        const float logo_x = std::trunc(float(x - width / 2) * scale) + LOGO_WIDTH / 2;
        if (logo_x >= 0 && logo_x < LOGO_WIDTH) draw_column(x, int(logo_x));
    }
    video_blur_screen();
    video_present_frame();
}
