// The render routines and the pixel filters, against patterns worked out by hand.
#include "common/screen.h"
#include "video/filters/hq_rules.h"
#include "video/render.h"
#include "video/scaled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace {

// White below the falling diagonal and on it, black above.
void draw_staircase(uint16_t white) {
    for (int y = 0; y < HEIGHT; y++)
        for (int x = 0; x < WIDTH; x++)
            screen_line(y)[x] = x <= y ? white : 0;
}

// `scale` is the number of output pixels for one source pixel in each direction, so a block has
// scale * scale of them.
struct Filter {
    const char* name;
    RenderFn routine;
    int scale;
};
const Filter HQ_FILTERS[] = {{"hq2x", render_hq2x, 2}, {"hq3x", render_hq3x, 3}};
const Filter SMOOTHING_FILTERS[] = {{"2xSaI", render_2xsai, 2},
                                    {"Super 2xSaI", render_super2xsai, 2},
                                    {"Super Eagle", render_supereagle, 2},
                                    {"Scale2x", render_scale2x_mmx, 2},
                                    {"plain Scale2x", render_scale2x, 2},
                                    {"Scale3x", render_scale3x, 3},
                                    HQ_FILTERS[0],
                                    HQ_FILTERS[1]};

} // namespace

TEST(Render, PlainModesFollowTheirFormulas) {
    // A white pixel with black to its right and below it.
    constexpr uint16_t W = 0xFFFF, HALF = 0x7BEF, QUARTER = 0x39E7, DIM = HALF + QUARTER, PLAIN = 0x7BCF;
    constexpr uint16_t U = UNTOUCHED;
    // Blocks are listed row by row. HALF takes the channels 31, 63, 31 to 15, 31, 15, and DIM is
    // three quarters as a half plus a quarter. PLAIN has 30 in green instead of 31, because the
    // routines that give it mask off one more bit.
    const struct {
        RenderFn routine;
        int scale;
        std::vector<uint16_t> block;
    } cases[] = {
        {render_normal, 1, {W}},
        {render_double, 2, {W, W, W, W}},
        {render_interpolated_mmx, 2, {W, HALF, HALF, QUARTER}},
        {render_interpolated, 2, {W, PLAIN, PLAIN, 0x39C7}},
        {render_full_scanline, 2, {W, W, U, U}},
        {render_interpolated_scanline_mmx, 2, {W, HALF, U, U}},
        {render_interpolated_scanline, 2, {W, PLAIN, U, U}},
        {render_scanline50_mmx, 2, {W, W, HALF, HALF}},
        {render_scanline25_mmx, 2, {W, W, DIM, DIM}},
        {render_interpolated_scanline50_mmx, 2, {W, HALF, HALF, QUARTER}},
        {render_interpolated_scanline25_mmx, 2, {W, HALF, DIM, 0x5AEB}},
        {render_triple, 3, {W, W, W, W, W, W, W, W, W}},
        {render_interpolated3x, 3, {W, PLAIN, PLAIN, W, PLAIN, PLAIN, W, PLAIN, PLAIN}},
    };
    rgb555_mode = false;
    screen_line(5)[9] = W;
    for (const auto& row : cases)
        EXPECT_EQ(Scaled(row.routine, row.scale).block(9, 5), row.block) << "row " << &row - cases;
}

TEST(Render, InterpolationFadesIntoBlackAtTheEdges) {
    // The fill also whitens whatever the buffer holds beside the picture, so the expected halves
    // and quarter show that the routine takes black for the neighbours beyond the last pixel.
    screen_buffer.fill(0x7FFF);
    const std::vector<uint16_t> expected = {0x7FFF, 0x3DEF, 0x3DEF, 0x1CE7};
    EXPECT_EQ(Scaled(render_interpolated_mmx, 2, 320, 240).block(319, 239), expected);
}

TEST(Render, HalvedRedHasNoGreenInRgb555) {
    // Red shifted right by one spills into bit 9, the top bit of green in RGB555: 0x7C00 becomes
    // 0x3E00, or 0x3A00 once masked. Two such halves sum to 0x7400, where the stray bits have
    // carried into red. A single half would show green, so it has to come out as 0x3800.
    std::fill_n(screen_line(0), 2, 0x7C00);
    const Scaled scaled(render_interpolated3x, 3);
    EXPECT_EQ(scaled.at(1, 0), 2 * 0x3A00); // Between two reds the stray halves add up.
    EXPECT_EQ(scaled.at(4, 0), 0x3800);     // Between red and black there is only one.
}

TEST(Filters, ScaleRulesRoundAStaircase) {
    using Block = std::vector<uint16_t>;
    draw_staircase(1);
    // Pixel (9, 9) lies on the diagonal with black above and to the right, so its upper right
    // quarter turns black. Its right neighbour has white to the left and below, and gains a white
    // lower left quarter.
    EXPECT_EQ(Scaled(render_scale2x_mmx, 2).block(9, 9), Block({1, 0, 1, 1}));
    EXPECT_EQ(Scaled(render_scale2x_mmx, 2).block(10, 9), Block({0, 0, 1, 0}));
    EXPECT_EQ(Scaled(render_scale3x, 3).block(9, 9), Block({1, 1, 0, 1, 1, 1, 1, 1, 1}));

    // At the outer corner of a square the edge runs on along both sides.
    screen_buffer.fill(0);
    // On the staircase the diagonal neighbours along the edge match the pixel, so only a corner
    // cell changes. Here the upper right and lower left neighbours are black too, and the middle
    // cells of the top and left sides are cut as well.
    for (int y = 4; y < 8; y++)
        std::fill_n(screen_line(y) + 4, 4, 1);
    EXPECT_EQ(Scaled(render_scale3x, 3).block(4, 4), Block({0, 0, 1, 0, 1, 1, 1, 1, 1}));
}

TEST(Filters, FlatStaysFlatAndDiagonalsAreSmoothedInBothLayouts) {
    for (const bool layout : {false, true})
        for (const auto& [name, routine, scale] : SMOOTHING_FILTERS) {
            SCOPED_TRACE(name);
            rgb555_mode = layout;
            screen_buffer.fill(0x2D6B);
            const Scaled flat(routine, scale, WIDTH, SCREEN_HEIGHT);
            // The count is exact because the cells to the right of the 256 columns keep the
            // marker. The width has to be a multiple of four for this, as some of these routines
            // write four blocks at a time.
            EXPECT_EQ(std::ranges::count(flat.pixels, 0x2D6B), WIDTH * SCREEN_HEIGHT * scale * scale);

            // Mixed with black, green gives nothing but green; and the steps are no longer whole blocks.
            const uint16_t green = rgb_to_pixel({0, 255, 0}, layout);
            draw_staircase(green);
            const Scaled stairs(routine, scale);
            int mixed_blocks = 0;
            // The three source pixels around the edge in row 9: one inside, one on the diagonal
            // and one outside. A block counts as mixed when its pixels are not all equal to its
            // first.
            for (int x = 8; x <= 10; x++) {
                const auto block = stairs.block(x, 9);
                mixed_blocks += std::ranges::count(block, block[0]) < scale * scale;
                for (const uint16_t pixel : block)
                    EXPECT_EQ(pixel & ~green, 0);
            }
            EXPECT_GT(mixed_blocks, 0);
        }
}

TEST(Filters, HqBlendsALonePixelByTheStatedWeights) {
    screen_line(5)[5] = 0x7FFF;
    constexpr uint16_t GREY = 0x0421; // One step in each channel.
    // White weighs 14 parts of 16 against black, and 31 * 14 / 16 rounds down to 27. For the half,
    // white loses its lowest bit first, so 30 / 2 = 15. Multiplying by GREY puts the value into
    // all three channels, without a carry as it stays below 32.
    constexpr uint16_t ROUNDED = 31 * 14 / 16 * GREY, HALVED = 30 / 2 * GREY, W = 0x7FFF;
    EXPECT_EQ(Scaled(render_hq2x, 2).block(5, 5), std::vector<uint16_t>(4, ROUNDED));
    EXPECT_EQ(Scaled(render_hq3x, 3).block(5, 5),
              std::vector<uint16_t>({HALVED, W, HALVED, W, W, W, HALVED, W, HALVED}));
}

TEST(Filters, HqResultsTurnAndMirrorWithTheirInput) {
    constexpr int SIDE = 200;
    // The first two colours are one step apart in each channel, as are the next two, so the
    // picture has near matches as well as plain contrasts. The fixed seed below makes every run
    // use the same picture.
    constexpr uint16_t COLORS[] = {0x0000, 0x0421, 0x7FFF, 0x7BDE, 0x7C00};
    std::mt19937 random(1);
    std::vector<uint16_t> picture(SIDE * SIDE);
    std::ranges::generate(picture, [&] { return COLORS[random() % std::size(COLORS)]; });

    using Move = std::pair<int, int> (*)(int x, int y, int last);
    // Each move tells where the pixel at (x, y) goes: nowhere, a quarter turn, or a mirror image.
    // Turns and mirroring together generate all eight symmetries of a square.
    const Move moves[] = {[](int x, int y, int) { return std::pair(x, y); },
                          [](int x, int y, int last) { return std::pair(last - y, x); },
                          [](int x, int y, int last) { return std::pair(last - x, y); }};
    for (const auto& [name, routine, scale] : HQ_FILTERS) {
        std::set<std::vector<uint16_t>> results;
        for (const Move move : moves) {
            for (int i = 0; i < SIDE * SIDE; i++) {
                const auto [x, y] = move(i % SIDE, i / SIDE, SIDE - 1);
                screen_line(y)[x] = picture[i];
            }
            const Scaled scaled(routine, scale, SIDE, SIDE);
            const int side = SIDE * scale;
            std::vector<uint16_t> moved_back;
            for (int i = 0; i < side * side; i++) {
                // Reading at the moved place undoes the move. `last` is counted in output pixels
                // here, so a block's inner pixels are turned back along with the block.
                const auto [x, y] = move(i % side, i / side, side - 1);
                moved_back.push_back(scaled.at(x, y));
            }
            // Equal results collapse in the set, so a size of one means that all three agree.
            results.insert(moved_back);
        }
        EXPECT_EQ(results.size(), 1u) << name;
    }
}

// The filters are known to have 161 cases. Four of them, a straight border where both far diagonal neighbours
// differ as well, blend exactly like the plain border, which leaves 157 different blocks.
TEST(Filters, HqPatternsFallIntoTheKnownCases) {
    std::map<std::vector<HqRule>, std::set<int>> cases2x, cases3x;
    for (int pattern = 0; pattern < 256; pattern++) {
        std::vector<HqRule> block2x, block3x;
        // The rules describe one corner and one side only; turning the pattern by quarters gives
        // those of the other three. Patterns that agree in every rule share a key, so the size of
        // the map is the number of different blocks.
        for (int turn = 0; turn < 4; turn++) {
            block2x.push_back(hq2x_corner_rule(hq_turn(pattern, turn)));
            block3x.push_back(hq3x_corner_rule(hq_turn(pattern, turn)));
            block3x.push_back(hq3x_side_rule(hq_turn(pattern, turn)));
        }
        cases2x[block2x].insert(pattern);
        cases3x[block3x].insert(pattern);
    }
    for (const auto& cases : {cases2x, cases3x}) {
        EXPECT_EQ(cases.size(), 161u - 4);
        // The sixteen patterns in which only diagonal neighbours differ are one case.
        EXPECT_EQ(std::ranges::count_if(cases, [](const auto& c) { return c.second.size() == 16; }), 1);
    }
}
