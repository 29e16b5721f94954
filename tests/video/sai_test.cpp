// Super 2xSaI and Super Eagle, block by block, against neighbourhoods whose results were worked out by hand.
//
// A case draws the sixteen pixels around the source pixel `a`, one digit per colour:
//
//     i e f j
//     g a b k
//     h c d l
//     m n o p
//
// and names the four pixels of its block (upper left, upper right, lower left, lower right). One digit is
// that colour copied; "12" is the mean of colours 1 and 2, and "1112" three parts of 1 to one of 2, each
// channel rounded down.
#include "common/screen.h"
#include "video/render.h"
#include "video/scaled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace {

constexpr Rgb PALETTE[] = {{0, 0, 0}, {255, 255, 255}, {200, 40, 8}, {16, 160, 240}, {96, 232, 120}};

struct Layout {
    const char* name;
    bool rgb555;
    uint16_t high_bit; // Set in every pixel of the picture.
};
const Layout LAYOUTS[] = {{"RGB565", false, 0}, {"RGB555", true, 0}, {"RGB555, bit 15 set", true, 0x8000}};

uint16_t colour(char digit, const Layout& layout) {
    return rgb_to_pixel(PALETTE[digit - '0'], layout.rgb555) | layout.high_bit;
}

// A copied pixel keeps bit 15, which is no colour's in RGB555; a mixed one loses it.
uint16_t expected_pixel(std::string_view mix, const Layout& layout) {
    if (mix.size() == 1) return colour(mix[0], layout);
    const int green = layout.rgb555 ? 5 : 6;
    const struct { int shift, bits; } channels[] = {{5 + green, 5}, {5, green}, {0, 5}};
    uint16_t result = 0;
    for (const auto [shift, bits] : channels) {
        int sum = 0;
        for (const char digit : mix)
            sum += colour(digit, layout) >> shift & ((1 << bits) - 1);
        result |= uint16_t(sum / int(mix.size()) << shift);
    }
    return result;
}

struct Case {
    const char* what;
    std::array<const char*, 4> window; // The rows i e f j, g a b k, h c d l, m n o p.
    std::array<const char*, 4> block;
};

// Draws a window with `a` at (x, y) on a picture of colour 0.
void draw_window(int x, int y, const std::array<const char*, 4>& window, const Layout& layout) {
    screen_buffer.fill(colour('0', layout));
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++)
            screen_line(y - 1 + row)[x - 1 + column] = colour(window[row][column], layout);
}

std::vector<uint16_t> expected_block(const Case& c, const Layout& layout) {
    std::vector<uint16_t> block;
    for (const char* mix : c.block)
        block.push_back(expected_pixel(mix, layout));
    return block;
}

void check_cases(RenderFn routine, std::span<const Case> cases) {
    constexpr int X = 9, Y = 9;
    for (const Layout& layout : LAYOUTS)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layout.name) + ": " + c.what);
            rgb555_mode = layout.rgb555;
            draw_window(X, Y, c.window, layout);
            EXPECT_EQ(Scaled(routine, 2).block(X, Y), expected_block(c, layout));
        }
}

} // namespace

TEST(SuperEagle, KeepsDiagonalsAndBlendsOnlyAlongRows) {
    const Case cases[] = {
        {"a-d diagonal running on along its rows",
         {"0000", "1120", "0311", "0000"},
         {"1", "1112", "1113", "1"}},
        {"a-d diagonal running on up and down", {"0100", "0120", "0310", "0010"}, {"1", "1112", "1113", "1"}},
        {"a-d diagonal, half a run at each end", {"0100", "1120", "0310", "0000"}, {"1", "12", "31", "1"}},
        {"crossing won by a-d, which is never long",
         {"0120", "1122", "2210", "0210"},
         {"1", "12", "21", "1"}},
        {"b-c diagonal running on along its rows",
         {"0000", "0122", "2230", "0000"},
         {"2221", "2", "2", "2223"}},
        {"b-c diagonal running on up and down", {"0020", "0120", "0230", "0200"}, {"2221", "2", "2", "2223"}},
        {"b-c diagonal, half a run at each end", {"0020", "0122", "0230", "0000"}, {"12", "2", "2", "23"}},
        {"crossing won by b-c, which is never long",
         {"0120", "1120", "0211", "0210"},
         {"12", "2", "2", "21"}},
        {"no diagonal, a = c", {"0000", "0120", "0130", "0000"}, {"1", "2", "1", "3"}},
        {"no diagonal, b = d", {"0000", "0120", "0320", "0000"}, {"1", "2", "3", "2"}},
        {"flat", {"0230", "2113", "0114", "0340"}, {"1", "1", "1", "1"}},
        {"four colours", {"0000", "0120", "0340", "0000"}, {"1112", "2221", "3334", "4443"}},
        {"crossing with a tied vote", {"0120", "1122", "0210", "0000"}, {"1112", "2221", "2221", "1112"}},
    };
    check_cases(render_supereagle, cases);
}

TEST(Super2xSai, CutsCornersAndLeansOnRuns) {
    const Case cases[] = {
        {"b-c diagonal with c's line going on to the left",
         {"0000", "0120", "2230", "0000"},
         {"12", "2", "2", "2"}},
        {"c's colour around the upper left corner",
         {"0000", "2130", "0220", "0000"},
         {"12", "13", "2", "22"}},
        {"a-d diagonal with a's line going on to the left",
         {"0000", "1120", "0310", "0000"},
         {"1", "1", "13", "1"}},
        {"a's colour around the lower left corner",
         {"0000", "0110", "1230", "0000"},
         {"1", "11", "12", "23"}},
        {"b = c = d with a run of b above", {"0200", "0120", "0220", "0000"}, {"1", "2221", "2", "2"}},
        {"a = c = d with a run of a above", {"0010", "0120", "0110", "0000"}, {"1", "1112", "1", "1"}},
        {"a = b = d with a run of d below", {"0000", "0110", "0210", "0100"}, {"1", "1", "2", "1112"}},
        {"a = b = c with a run of c below", {"0000", "0110", "0120", "0010"}, {"1", "1", "1", "1112"}},
        {"crossing won by b-c", {"0100", "1120", "2211", "0010"}, {"12", "2", "2", "2"}},
        {"crossing won by a-d", {"0020", "1122", "2210", "0200"}, {"1", "1", "12", "1"}},
        {"crossing with a tied vote", {"0000", "0120", "0210", "0000"}, {"1", "12", "2", "21"}},
        {"flat", {"0000", "0110", "0110", "0000"}, {"1", "1", "1", "1"}},
        {"flat with runs above and below", {"0100", "0110", "0110", "0010"}, {"1", "1111", "1", "1111"}},
        // A flat square counts as an a-d diagonal, also in the lower left corner.
        {"flat with a run of a to the left", {"0000", "1110", "0110", "0000"}, {"11", "1", "11", "1"}},
    };
    check_cases(render_super2xsai, cases);
}

TEST(SuperEagle, ReadsTheCellsBesideThePicture) {
    for (const Layout& layout : std::span(LAYOUTS).first(2)) { // The blackened cell has no bit 15.
        SCOPED_TRACE(layout.name);
        rgb555_mode = layout.rgb555;
        // At the left edge `g` is the cell left of the picture, here unlike `a`: the diagonal is not long.
        const Case left = {"", {"0000", "0120", "0311", "0000"}, {"1", "12", "31", "1"}};
        draw_window(0, 9, left.window, layout);
        EXPECT_EQ(Scaled(render_supereagle, 2, 320, HEIGHT).block(0, 9), expected_block(left, layout));
        // At the right edge `b` and `d` lie in the cell that is blackened before each line.
        const Case right = {"", {"0000", "0120", "0120", "0000"}, {"1", "0", "1", "0"}};
        draw_window(319, 9, right.window, layout);
        EXPECT_EQ(Scaled(render_supereagle, 2, 320, HEIGHT).block(319, 9), expected_block(right, layout));
    }
}

// On a checkerboard every quad is a crossing with a tied vote.
TEST(Filters, CheckerboardOfTheSuperFilters) {
    const struct {
        bool rgb555;
        uint16_t white, half, three_white, three_black; // Mixed with black.
    } layouts[] = {{false, 0xFFFF, 0x7BEF, 0xBDF7, 0x39E7}, {true, 0x7FFF, 0x3DEF, 0x5EF7, 0x1CE7}};
    for (const auto& [rgb555, white, half, three_white, three_black] : layouts) {
        rgb555_mode = rgb555;
        for (int y = 0; y < HEIGHT; y++)
            for (int x = 0; x < WIDTH; x++)
                screen_line(y)[x] = (x + y) % 2 ? 0 : white;
        const Scaled eagle(render_supereagle, 2), sai(render_super2xsai, 2);
        for (int y = 2; y < 2 * HEIGHT - 4; y++)
            for (int x = 2; x < 2 * WIDTH - 4; x++) {
                // Super Eagle mixes each pixel with its row neighbour, three parts to one.
                const bool whiter = (x / 2 + y / 2) % 2 == (x + y) % 2;
                ASSERT_EQ(eagle.at(x, y), whiter ? three_white : three_black) << x << ", " << y;
                // Super 2xSaI keeps the source pixels in the left column and halves in the right.
                ASSERT_EQ(sai.at(x, y), x % 2                         ? half
                                        : (x / 2 + y / 2 + y % 2) % 2 ? 0
                                                                      : white)
                    << x << ", " << y;
            }
    }
}

// Four blocks are made at a time, so a width that is not a multiple of four is filled out.
TEST(Filters, SaiFamilyWritesWholeGroupsOfFour) {
    for (const RenderFn routine : {render_2xsai, render_super2xsai, render_supereagle}) {
        screen_buffer.fill(0x0842);
        const Scaled scaled(routine, 2, 250, HEIGHT);
        for (const int row : {0, 1, 2 * HEIGHT - 1}) {
            const auto line = scaled.pixels.begin() + row * scaled.pitch();
            EXPECT_EQ(std::count(line, line + 504, 0x0842), 504) << row;
            EXPECT_EQ(std::count(line + 504, line + scaled.pitch(), UNTOUCHED), scaled.pitch() - 504) << row;
        }
    }
}
