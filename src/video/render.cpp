// The render routines that repeat or interpolate pixels and darken scanlines.
#include "video/render.h"

#include "common/pixel_mix.h"
#include "common/screen.h"

#include <algorithm>

namespace {

// A style says what one source pixel becomes along a line, given the pixel to its right.

constexpr auto doubled = [](uint16_t pixel, uint16_t) { return std::array{pixel, pixel}; };

// The second pixel lies halfway to the right neighbour. The mixer is captured by value, so the
// style does not depend on the caller's copy.
auto interpolated(PixelMixer mixer) {
    return [mixer](uint16_t pixel, uint16_t right) { return std::array{pixel, mixer.average(pixel, right)}; };
}

// Reads source[width] for the last pixel, so each line needs a readable cell beyond the picture,
// and an interpolating style mixes that cell into the right edge. Target and source must not
// overlap, as __restrict promises.
template <class Style>
void widen_line(uint16_t* __restrict target, const uint16_t* __restrict source, int width, Style style) {
    for (int x = 0; x < width; x++)
        for (const uint16_t pixel : style(source[x], source[x + 1]))
            *target++ = pixel;
}

// Fills the first of every `scale` target lines, and `copies` more lines like it.
template <int scale, int copies = 0, class Style>
void widen_picture(uint16_t* target, int pitch, int width, int height, Style style) {
    // The pitch counts pixels, not bytes. The style must return exactly `scale` pixels, since the
    // copies below take scale * width of them.
    for (int y = 0; y < height; y++, target += scale * pitch) {
        widen_line(target, screen_line(y), width, style);
        for (int copy = 1; copy <= copies; copy++)
            std::copy_n(target, scale * width, target + copy * pitch);
    }
}

// Works in two passes, because each line in between is the average of the finished lines above and
// below it.
void interpolate_picture(uint16_t* target, int pitch, int width, int height, PixelMixer mixer) {
    // Must come before the widening, which averages the last pixel of each line with the margin.
    screen_blacken_right_margin(height);
    widen_picture<2>(target, pitch, width, height, interpolated(mixer));

    constexpr std::array<uint16_t, 2 * SCREEN_WIDTH> BLACK_LINE{};
    for (int y = 0; y < height; y++, target += 2 * pitch) {
        // The last line has none below it and is averaged with black, which also keeps the reading
        // inside the picture. The black line limits the width to SCREEN_WIDTH.
        const uint16_t* below = y + 1 < height ? target + 2 * pitch : BLACK_LINE.data();
        std::transform(target, target + 2 * width, below, target + pitch,
                       [mixer](uint16_t a, uint16_t b) { return mixer.average(a, b); });
    }
}

// A channel of 20 gives 10 + 5 = 15.
uint16_t three_quarters(PixelMixer mixer, uint16_t pixel) {
    return uint16_t(mixer.half(pixel) + mixer.quarter(pixel));
}

} // namespace

void render_normal(uint16_t* target, int pitch, int width, int height) {
    for (int y = 0; y < height; y++)
        std::copy_n(screen_line(y), width, target + y * pitch);
}

void render_double(uint16_t* target, int pitch, int width, int height) {
    widen_picture<2, 1>(target, pitch, width, height, doubled);
}

void render_interpolated(uint16_t* target, int pitch, int width, int height) {
    interpolate_picture(target, pitch, width, height, plain_mixer());
}

void render_interpolated_mmx(uint16_t* target, int pitch, int width, int height) {
    interpolate_picture(target, pitch, width, height, exact_mixer());
}

void render_full_scanline(uint16_t* target, int pitch, int width, int height) {
    widen_picture<2>(target, pitch, width, height, doubled);
}

void render_interpolated_scanline(uint16_t* target, int pitch, int width, int height) {
    widen_picture<2>(target, pitch, width, height, interpolated(plain_mixer()));
}

void render_interpolated_scanline_mmx(uint16_t* target, int pitch, int width, int height) {
    widen_picture<2>(target, pitch, width, height, interpolated(exact_mixer()));
}

void render_scanline50_mmx(uint16_t* target, int pitch, int width, int height) {
    render_full_scanline(target, pitch, width, height);
    // Starting one line lower, this pass fills just the lines that the first one skipped.
    widen_picture<2>(target + pitch, pitch, width, height, [mixer = exact_mixer()](uint16_t pixel, uint16_t) {
        return std::array{mixer.half(pixel), mixer.half(pixel)};
    });
}

// The 25 is the share of brightness taken away: the lines between keep three quarters.
void render_scanline25_mmx(uint16_t* target, int pitch, int width, int height) {
    render_full_scanline(target, pitch, width, height);
    widen_picture<2>(target + pitch, pitch, width, height, [mixer = exact_mixer()](uint16_t pixel, uint16_t) {
        return std::array{three_quarters(mixer, pixel), three_quarters(mixer, pixel)};
    });
}

// The lines between get half of what the interpolated line above shows. For channels 16 and 8 that
// line has 16 and 12, and this one 8 and 4 + 2 = 6.
void render_interpolated_scanline50_mmx(uint16_t* target, int pitch, int width, int height) {
    const auto dimmed = [mixer = exact_mixer()](uint16_t pixel, uint16_t right) {
        return std::array{mixer.half(pixel), uint16_t(mixer.quarter(pixel) + mixer.quarter(right))};
    };
    // The two passes write different lines and both read the screen buffer, so neither depends on
    // the result of the other.
    render_interpolated_scanline_mmx(target, pitch, width, height);
    widen_picture<2>(target + pitch, pitch, width, height, dimmed);
}

void render_interpolated_scanline25_mmx(uint16_t* target, int pitch, int width, int height) {
    const auto dimmed = [mixer = exact_mixer()](uint16_t pixel, uint16_t right) {
        const uint16_t left = three_quarters(mixer, pixel);
        // Half of the dimmed left pixel is three eighths of the original, and a quarter and an
        // eighth of the right one are three eighths too. Together they make three quarters of the
        // average: channels 16 and 8 give 6 + 2 + 1 = 9, against 12 in the line above.
        return std::array{left, uint16_t(mixer.half(left) + mixer.quarter(right) + mixer.eighth(right))};
    };
    render_interpolated_scanline_mmx(target, pitch, width, height);
    widen_picture<2>(target + pitch, pitch, width, height, dimmed);
}

// Each source line is widened once, and the finished line is copied to the two below it.
void render_triple(uint16_t* target, int pitch, int width, int height) {
    widen_picture<3, 2>(target, pitch, width, height, [](uint16_t pixel, uint16_t) {
        return std::array{pixel, pixel, pixel};
    });
}

void render_interpolated3x(uint16_t* target, int pitch, int width, int height) {
    widen_picture<3, 2>(target, pitch, width, height,
                        [mixer = plain_mixer()](uint16_t pixel, uint16_t right) {
                            const uint16_t between = mixer.average(pixel, right);
                            // The average fills two of the three pixels, so channels 16 and 8 give
                            // 16, 12, 12. Nothing is mixed from line to line, as the three target
                            // lines are equal.
                            return std::array{pixel, between, between};
                        });
}
