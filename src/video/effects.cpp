// The blur and the pause fade. Both treat the screen buffer as one long row.
#include "video/effects.h"

#include "common/pixel_mix.h"
#include "video/color5.h"
#include "video/render_modes.h"

int fast_blur = 0;

namespace {

// Red and blue are added together and green apart, so that each sum has room for its carry.
void blur_with_right_neighbour() {
    const uint16_t red_blue = rgb555_mode ? 0x7C1F : 0xF81F;
    const uint16_t green = rgb555_mode ? 0x03E0 : 0x07C0;
    const auto average = [](uint16_t a, uint16_t b, uint16_t mask) {
        return uint16_t(((a & mask) / 2 + (b & mask) / 2) & mask);
    };
    for (size_t i = 0; i + 1 < screen_buffer.size(); i++) {
        const uint16_t cell = screen_buffer[i], right = screen_buffer[i + 1];
        screen_buffer[i] = average(cell, right, red_blue) | average(cell, right, green);
    }
}

void blur_with_left_neighbour() {
    const PixelMixer mixer = exact_mixer();
    for (size_t i = screen_buffer.size() - 1; i > 0; i--)
        screen_buffer[i] = mixer.average(screen_buffer[i - 1], screen_buffer[i]);
    screen_buffer[0] = mixer.half(screen_buffer[0]);
}

} // namespace

void video_blur_screen() {
    if (cpu_has_mmx)
        blur_with_right_neighbour();
    else
        blur_with_left_neighbour();
}

void video_pause_fade_step() {
    const bool rgb555 = rgb555_mode;
    for (uint16_t& cell : screen_buffer) {
        const auto [red, green, blue] = Color5::of(cell, rgb555);
        const int grey = (red + green + blue) / 3;
        const auto fade = [grey](int level) { return level + (level < grey) - (level > grey); };
        cell = Color5{fade(red), fade(green), fade(blue)}.pixel(rgb555);
    }
}
