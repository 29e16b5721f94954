// The hq2x and hq3x render modes: every pixel becomes a block that is blended from it and its neighbours,
// according to which of them differ visibly. The rules are in hq_rules.h.
#include "base/bits.h"
#include "video/filters/hq_rules.h"
#include "video/filters/padded_line.h"
#include "video/render.h"

#include <cstring>
#include <memory>

namespace {

using Pixel = uint16_t;

struct Offset {
    int x, y;
};
constexpr std::array<Offset, 8> NEIGHBOURS = {
    {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};

using Channel = std::array<int16_t, SCREEN_WIDTH + 2>;

// A line as the eye sees it: brightness and two colour differences.
struct Line : PaddedLine {
    Channel y, u, v;

    Line(int line, int width, int height) : PaddedLine(line, width, height) {
        const bool rgb555 = rgb555_mode;
        for (int x = 0; x < width + 2; x++) {
            const int16_t red = (rgb555 ? cells[x] >> 7 : cells[x] >> 8) & 0xF8;
            const int16_t green = rgb555 ? cells[x] >> 2 & 0xF8 : cells[x] >> 3 & 0xFC;
            const int16_t blue = cells[x] << 3 & 0xF8;
            y[x] = int16_t(red + green + blue) >> 2;
            u[x] = int16_t(red - blue) >> 2;
            v[x] = int16_t(2 * green - red - blue) >> 3;
        }
    }
};

using Lines = std::array<Line, 3>; // Above, at and below the pixel.

// A pixel's case: its pattern in the low byte, then for each corner whether the neighbours beside it differ.
constexpr int CORNER_BITS = 8;
constexpr int CASE_COUNT = 1 << (CORNER_BITS + 4);
using Cases = std::array<uint16_t, SCREEN_WIDTH>;

// Eight pixels are compared at a time; the picture's width is a multiple of that.
using Lanes = int16_t __attribute__((vector_size(16)));
constexpr int LANE_COUNT = sizeof(Lanes) / sizeof(int16_t);

// All bits are set in the lanes whose two neighbours differ visibly.
inline Lanes differ(const Lines& lines, int x, Offset one, Offset other) {
    const auto exceeds = [&](Channel Line::*channel, int16_t limit) {
        Lanes a, b;
        std::memcpy(&a, &(lines[1 + one.y].*channel)[1 + x + one.x], sizeof a);
        std::memcpy(&b, &(lines[1 + other.y].*channel)[1 + x + other.x], sizeof b);
        return (a - b > b - a ? a - b : b - a) > limit;
    };
    return exceeds(&Line::y, 48) | exceeds(&Line::u, 7) | exceeds(&Line::v, 6);
}

Cases find_cases(const Lines& lines, int width) {
    Cases cases;
    for (int x = 0; x < width; x += LANE_COUNT) {
        Lanes found{};
#pragma GCC unroll 8
        for (int n = 0; n < 8; n++) {
            const int16_t neighbour_bit = int16_t(1 << n), corner_bit = int16_t(1 << (CORNER_BITS + n / 2));
            found |= differ(lines, x, {0, 0}, NEIGHBOURS[n]) & neighbour_bit;
            if (n % 2 == 0)
                found |= differ(lines, x, NEIGHBOURS[(n + HQ_LEFT) % 8], NEIGHBOURS[n + HQ_UP]) & corner_bit;
        }
        std::memcpy(&cases[x], &found, sizeof found);
    }
    return cases;
}

// For every case, the blends of the four corners or sides, clockwise.
using BlendTable = std::array<std::array<HqBlend, 4>, CASE_COUNT>;

template <HqRule rule_for(uint8_t)>
const BlendTable& blend_table() {
    static const auto table = [] {
        auto blends = std::make_unique<BlendTable>();
        for (int pattern = 0; pattern < 256; pattern++)
            for (int turn = 0; turn < 4; turn++) {
                const HqRule rule = rule_for(hq_turn(pattern, turn));
                for (int corners = 0; corners < 16; corners++)
                    (*blends)[corners << CORNER_BITS | pattern][turn] =
                        bit(corners, (turn + rule.tested_corner) % 4) ? rule.apart : rule.across;
            }
        return blends;
    }();
    return *table;
}

template <bool rgb555>
struct Blender {
    static constexpr uint32_t LOW_BIT = rgb555 ? 0x0421 : 0x0821; // Of each channel.
    // Green moved to the upper half leaves room above each channel for weights that add up to 16.
    static constexpr uint32_t SPREAD = rgb555 ? 0x03E07C1F : 0x07E0F81F;

    static Pixel average(Pixel a, Pixel b) { return Pixel(((a & ~LOW_BIT) + (b & ~LOW_BIT)) >> 1); }
    static Pixel weigh_1_1(Pixel a, Pixel b) { return a == b ? a : average(a, b); }

    // The inner average is rounded up, to make good what both averages drop.
    static Pixel weigh_2_1_1(Pixel a, Pixel b, Pixel c) {
        return weigh_1_1(a, b == c ? b : Pixel(average(b, c) + LOW_BIT));
    }

    template <uint32_t weight_a, uint32_t weight_b, uint32_t weight_c>
    static Pixel weigh(Pixel a, Pixel b, Pixel c) {
        const auto spread = [](uint32_t pixel) { return (pixel | pixel << 16) & SPREAD; };
        const uint32_t sum = weight_a * spread(a) + weight_b * spread(b) + weight_c * spread(c);
        const uint32_t mean = sum / (weight_a + weight_b + weight_c) & SPREAD;
        return Pixel(mean | mean >> 16);
    }

    [[gnu::always_inline]] static Pixel blend(HqBlend how, Pixel centre, Pixel corner, Pixel up, Pixel left) {
        using enum HqBlend;
        switch (how) {
        case CENTRE: break;
        case CORNER_3_1: return weigh_2_1_1(centre, centre, corner);
        case UP_3_1: return weigh_2_1_1(centre, centre, up);
        case UP_7_1: return weigh<7, 1, 0>(centre, up, left);
        case UP_1_3: return weigh_2_1_1(up, up, centre);
        case LEFT_3_1: return weigh_2_1_1(centre, centre, left);
        case CORNER_UP_2_1_1: return weigh_2_1_1(centre, corner, up);
        case CORNER_LEFT_2_1_1: return weigh_2_1_1(centre, corner, left);
        case UP_LEFT_2_1_1: return weigh_2_1_1(centre, up, left);
        case UP_LEFT_5_2_1: return weigh<5, 2, 1>(centre, up, left);
        case UP_LEFT_5_1_2: return weigh<5, 1, 2>(centre, up, left);
        case UP_LEFT_6_1_1: return weigh<6, 1, 1>(centre, up, left);
        case UP_LEFT_14_1_1: return weigh<14, 1, 1>(centre, up, left);
        case UP_LEFT_2_3_3: return weigh<2, 3, 3>(centre, up, left);
        case UP_LEFT_2_7_7: return weigh<2, 7, 7>(centre, up, left);
        case UP_LEFT_0_1_1: return weigh_1_1(up, left);
        }
        return centre;
    }
};

// Where the block has its pixel towards a neighbour.
template <int scale>
constexpr int block_place(Offset neighbour, int pitch) {
    return (neighbour.y + 1) * (scale - 1) / 2 * pitch + (neighbour.x + 1) * (scale - 1) / 2;
}

template <int scale, bool rgb555>
void magnify_line(Pixel* __restrict block, int pitch, const Lines& lines, int width) {
    const Cases cases = find_cases(lines, width);
    const BlendTable& corners = blend_table < scale == 2 ? hq2x_corner_rule : hq3x_corner_rule > ();
    const BlendTable& sides = blend_table<hq3x_side_rule>();

    for (int x = 0; x < width; x++, block += scale) {
        const auto neighbour = [&](int n) {
            return lines[1 + NEIGHBOURS[n % 8].y].pixels()[x + NEIGHBOURS[n % 8].x];
        };
        const Pixel centre = lines[1].pixels()[x];
        if (neighbour(HQ_UP) == centre && neighbour(HQ_RIGHT) == centre && neighbour(HQ_DOWN) == centre &&
            neighbour(HQ_LEFT) == centre) {
            for (int row = 0; row < scale; row++)
                std::fill_n(block + row * pitch, scale, centre);
            continue;
        }
        if (scale == 3) block[pitch + 1] = centre;
#pragma GCC unroll 4
        for (int turn = 0; turn < 4; turn++) {
            const int corner = 2 * turn, up = corner + HQ_UP, left = corner + HQ_LEFT;
            block[block_place<scale>(NEIGHBOURS[corner], pitch)] = Blender<rgb555>::blend(
                corners[cases[x]][turn], centre, neighbour(corner), neighbour(up), neighbour(left));
            if (scale == 3)
                block[block_place<scale>(NEIGHBOURS[up], pitch)] =
                    Blender<rgb555>::blend(sides[cases[x]][turn], centre, centre, neighbour(up), centre);
        }
    }
}

template <int scale>
void magnify(Pixel* target, int pitch, int width, int height) {
    const auto magnify_line_in_layout = rgb555_mode ? magnify_line<scale, true> : magnify_line<scale, false>;
    const Line first(0, width, height);
    Lines lines = {first, first, first};
    for (int y = 0; y < height; y++) {
        lines = {lines[1], lines[2], Line(y + 1, width, height)};
        magnify_line_in_layout(target + y * scale * pitch, pitch, lines, width);
    }
}

} // namespace

void render_hq2x(uint16_t* target, int pitch, int width, int height) {
    magnify<2>(target, pitch, width, height);
}

void render_hq3x(uint16_t* target, int pitch, int width, int height) {
    magnify<3>(target, pitch, width, height);
}
