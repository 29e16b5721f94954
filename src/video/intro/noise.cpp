// The two idle effects that are made of noise: the snow of an untuned television, and the strange effect,
// in which random drift and smearing grow into moving clouds.
#include "common/screen.h"
#include "video/color5.h"
#include "video/intro/intro.h"
#include "video/intro/random.h"
#include "video/presenter.h"

#include <algorithm>

int intro_color = 0xFFFFFF;

namespace {

// A channel brightens on random values above this, which is about two times in three.
constexpr int DRIFT_THRESHOLD = 11264;

struct Channels {
    bool red, green, blue;
};

// The lowest values of the setting are one bit for each channel. Any other is a colour, whose strong
// channels count.
Channels strange_channels() {
    if (unsigned(intro_color) < 8)
        return {bool(intro_color & 4), bool(intro_color & 2), bool(intro_color & 1)};
    const uint8_t red = uint8_t(intro_color), green = uint8_t(intro_color >> 8),
                  blue = uint8_t(intro_color >> 16);
    const int half = std::max({red, green, blue}) / 2;
    return {red > half, green > half, blue > half};
}

int drift(bool enabled, int a, int b) {
    if (!enabled) return 0;
    return std::clamp((a + b) / 2 + (intro_random() > DRIFT_THRESHOLD ? 1 : -1), 0, COLOR5_MAX);
}

uint16_t grey_pixel(int bits) {
    const int level = bits & COLOR5_MAX;
    return Color5{level, level, level}.pixel(rgb555_mode);
}

} // namespace

void intro_strange_step() {
    const Channels on = strange_channels();
    for (int cell = int(screen_buffer.size()) - 1; cell > 0; cell--) {
        // The top line has none above it, and mixes with itself.
        const int above = cell >= SCREEN_PITCH ? cell - SCREEN_PITCH : cell;
        const Color5 a = Color5::of(screen_buffer[cell - 1], rgb555_mode);
        const Color5 b = Color5::of(screen_buffer[above], rgb555_mode);
        const Color5 mixed = {drift(on.red, a.red, b.red), drift(on.green, a.green, b.green),
                              drift(on.blue, a.blue, b.blue)};
        screen_buffer[cell] = mixed.pixel(rgb555_mode);
    }
    video_present_frame();
}

void intro_tv_step() {
    for (size_t cell = 0; cell < screen_buffer.size(); cell += 2) {
        const int bits = intro_random();
        screen_buffer[cell] = grey_pixel(bits);
        screen_buffer[cell + 1] = grey_pixel(bits >> 5);
    }
    video_present_frame();
}
