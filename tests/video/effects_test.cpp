// The blur, the pause fade, the plotter and the idle effects.
#include "video/effects.h"

#include "common/screen.h"
#include "video/color5.h"
#include "video/intro/intro.h"
#include "video/intro/plot.h"
#include "video/presenter.h"
#include "video/render_modes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace {

void fill_alternately(uint16_t even, uint16_t odd) {
    for (size_t i = 0; i < screen_buffer.size(); i++)
        screen_buffer[i] = i % 2 ? odd : even;
}

uint16_t cell_at(int x, int y) {
    // Here y counts upwards from the bottom row, as the plotter does, and a row takes 336 cells.
    return screen_buffer[(239 - y) * 336 + x];
}

// Every bit that is set in some cell after the steps.
uint16_t bits_after(void (*step)(), int count) {
    while (count--)
        step();
    uint16_t bits = 0;
    for (const uint16_t cell : screen_buffer)
        bits |= cell;
    return bits;
}

TEST(Blur, MixesNeighbours) {
    const struct {
        bool mmx, rgb555;
        uint16_t even, odd, first, rest;
    } cases[] = {
        {false, true, 0, 0x7FFF, 0, 0x3DEF},
        {false, false, 0xFFFF, 0xFFFF, 0x7BEF, 0xF7DE},
        {true, true, 0x7FFF, 0x7FFF, 0x7FFE, 0x7FFE},
        {true, false, 0xF800, 0x07FF, 0x7BCF, 0x7BCF},
    };
    // Without MMX a cell becomes half of itself plus half of its left neighbour, the low bits
    // dropped first. The first cell has no neighbour: 0xFFFF gives 0x7BEF there and twice that,
    // 0xF7DE, elsewhere. The MMX path rounds differently and treats the first cell like the rest.
    fast_blur = 1;
    for (const auto& c : cases) {
        cpu_has_mmx = c.mmx;
        rgb555_mode = c.rgb555;
        fill_alternately(c.even, c.odd);
        video_present_frame();
        EXPECT_EQ(screen_buffer[0], c.first);
        EXPECT_EQ(std::count(&screen_buffer[1], &screen_buffer[1001], c.rest), 1000);
    }
}

TEST(PauseFade, StepsTowardsGreyAndStaysThere) {
    rgb555_mode = false;
    fill_alternately(31 << 11 | 1 << 5 | 2, 9 << 11 | 9 << 6 | 9);
    video_pause_fade_step();
    // Each component moves by one in five-bit steps: red 31 to 30, green 0 to 1, blue 2 to 3.
    // Green's sixth bit is dropped on the way.
    EXPECT_EQ(screen_buffer[0], 30 << 11 | 1 << 6 | 3);
    // With the step above that makes 31, enough for the widest gap between two five-bit
    // components.
    bits_after(video_pause_fade_step, 30);
    const auto [red, green, blue] = Color5::of(screen_buffer[0], false);
    EXPECT_TRUE(red == green && green == blue);
    EXPECT_EQ(screen_buffer[1], 9 << 11 | 9 << 6 | 9);
}

TEST(Plotter, DrawsLinesAndCirclesWithinTheBuffer) {
    // Sines and cosines come in ten-thousandths, and angles outside a single turn are accepted:
    // 405 degrees counts as 45.
    EXPECT_THAT((std::array{intro_sin_deg(-90), intro_sin_deg(210), intro_cos_deg(0), intro_cos_deg(405)}),
                testing::ElementsAre(-10000, -5000, 10000, 7071));
    intro_draw_circle({100, 100}, 0, 1);
    intro_draw_line({0, 0}, {4, 2}, 1);
    // The line leaves out its end point, which makes 4 cells, and the circle of radius 0 adds
    // none.
    EXPECT_EQ(std::ranges::count(screen_buffer, 1), 4);
    EXPECT_TRUE(cell_at(0, 0) && cell_at(1, 0) && cell_at(2, 1) && cell_at(3, 1));

    // Radius 140 crosses the left, top and bottom edges. A cell that wrapped into a neighbouring
    // row would fail the distance check below.
    for (const int radius : {5, 50, 60, 140}) {
        screen_buffer.fill(0);
        intro_draw_circle({136, 120}, radius, 1);
        EXPECT_TRUE(cell_at(136 + radius, 120)) << radius;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 336; x++)
                ASSERT_TRUE(!cell_at(x, y) || std::abs(std::hypot(x - 136, y - 120) - radius) < 2) << radius;
    }
}

TEST(Intro, TheStrangeEffectTakesTheChosenColour) {
    rgb555_mode = true;
    // The colour's top byte ends up in the low five bits. A channel is not scaled: a value of 4 is
    // already enough to light all five of its bits.
    const std::pair<int, uint16_t> cases[] = {
        {0xFFFFFF, 0x7FFF}, {0xFF0000, 0x001F}, {0x00FFFF, 0x7FE0}, {4, 0x7C00}, {0, 0}};
    for (const auto& [color, bits] : cases) {
        intro_color = color;
        std::fill(screen_buffer.begin() + 1, screen_buffer.end(), 0x3DEF);
        EXPECT_EQ(bits_after(intro_strange_step, 2), bits) << color;
    }
}

TEST(Intro, EachEffectDrawsInTheLayoutOfTheMoment) {
    // The fire waits for its first spark.
    const std::pair<void (*)(), int> effects[] = {{intro_logo_step, 20},
                                                  {intro_tv_step, 1},
                                                  {intro_circle_step, 20},
                                                  {intro_burn_step, 300},
                                                  {intro_smoke_step, 1}};
    for (const auto& [step, count] : effects) {
        screen_buffer.fill(0);
        rgb555_mode = true;
        const uint16_t bits = bits_after(step, count);
        // Something must be drawn, and bit 15 must stay clear, as this layout doesn't use it.
        EXPECT_TRUE(bits != 0 && bits < 0x8000) << count;

        screen_buffer.fill(0);
        rgb555_mode = false;
        // Green has six bits here and the effects fill the upper five, so bit 5 stays clear. In
        // the other layout the same bit is part of green, and an effect that kept to that layout
        // could set it.
        EXPECT_EQ(bits_after(step, 1) & 0x20, 0) << count;
    }
}

} // namespace
