// The demo disc's pictures: an evening sky, a sea of islands seen from above, a compact disc and the title.
#include "cd/studio/studio.h"

#include "video/osd_fonts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace {

// Computes each picture as a function from a pixel's place to a colour number from 0 to 15, which
// the studio packs into four bits. The hills and the sea come from one repeating terrain, and all
// lettering from one font lookup. Nothing is kept between calls, so a pixel comes out the same
// each time and equal squares can share a number. paint_palettes gives the numbers their colours,
// and 0 stays transparent where a layer behind should show.
constexpr double TURN = 2 * std::numbers::pi;
constexpr int SKY_WIDTH = 8 * PLANE_COLUMNS;
constexpr int SKY_HEIGHT = 8 * SKY_ROWS;

// Colours are written as three octal digits: red, green and blue.
using Palette = std::array<int, 16>;

constexpr int NIGHT = 1, GLOW = 12, WHITE = 13, HILLS = 14, INK = 15;
constexpr Palette SKY_COLORS = {0001, 0013, 0014, 0124, 0225, 0325, 0435, 0535,
                                0644, 0744, 0754, 0764, 0775, 0777, 0324, 0001};

constexpr int RAINBOW = 1, RAINBOW_COUNT = 7, SILVER = 8, SILVER_COUNT = 5, LABEL = 13, LABEL_TEXT = 14,
              RIM = 15;
constexpr Palette DISC_COLORS = {0,    0746, 0754, 0774, 0575, 0477, 0457, 0647,
                                 0777, 0667, 0556, 0445, 0334, 0613, 0775, 0112};

// From the deep sea up to the peaks.
constexpr Palette SEA_COLORS = {0,    0013, 0024, 0034, 0145, 0256, 0466, 0764,
                                0553, 0351, 0241, 0131, 0121, 0332, 0443, 0666};
constexpr int HAZE_COLOR = 0645;

// Rounds by a pattern of thresholds, so that the shades between two colours show as a mix of them.
int dither(double shade, int x, int y) {
    constexpr int THRESHOLDS[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // A shade of 3.5 reaches 4 at the thresholds from 8 up and stays 3 at the others, an even mix.
    return int(std::floor(shade + (THRESHOLDS[y % 4][x % 4] + 0.5) / 16));
}

// From 0 to 1.
double scatter(int x, int y) {
    uint32_t hash = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + 12345;
    hash = (hash ^ hash >> 13) * 1274126177u;
    return (hash ^ hash >> 16) % 1024 / 1023.0;
}

// Blends the four whole positions around a point.
template <class Field>
double blend(Field field, double x, double y) {
    // Rounding down, where a cast would round towards 0, keeps the weights between 0 and 1 for
    // negative places too, which enlarged text asks for at its edges.
    const int left = int(std::floor(x)), top = int(std::floor(y));
    const auto row = [&](int line) { return std::lerp(field(left, line), field(left + 1, line), x - left); };
    return std::lerp(row(top), row(top + 1), y - top);
}

// Rough ground from 0 to 1 that repeats after a distance of 1.
double terrain(double x, double y) {
    double height = 0;
    for (int hills = 4; hills <= 32; hills *= 2) {
        // The corners wrap around, which makes the ground repeat: with 4 hills, 0.9 lies between
        // corners 3 and 0. Adding the number of hills gives each layer columns of its own to
        // scatter, here 4 to 7.
        const auto corner = [&](int column, int row) { return scatter(column % hills + hills, row % hills); };
        // Finer layers count for less, and the four weights add up to 0.998, which keeps the sum
        // below 1.
        height += blend(corner, x * hills, y * hills) * 2.13 / hills;
    }
    return height;
}

bool text_covers(std::string_view text, int x, int y) {
    if (x < 0 || x >= 8 * int(text.size()) || y < 0 || y >= GLYPH_HEIGHT) return false;
    // A glyph's rows are stored from the bottom up, and the top bit is the leftmost pixel.
    return osd_font1_glyphs[GLYPH_PLANE_SIZE + (text[x / 8] + 1) * GLYPH_HEIGHT - 1 - y] & 0x80 >> x % 8;
}

// Enlarged with rounded corners.
bool large_text_covers(std::string_view text, int x, int y, double scale) {
    const auto covers = [&](int column, int row) { return double(text_covers(text, column, row)); };
    return blend(covers, x / scale - 0.5, y / scale - 0.5) > 0.45;
}

int caption_pixel(std::string_view text, int x, int y) {
    return text_covers(text, x, y) ? WHITE : text_covers(text, x - 1, y - 1) ? INK : 0;
}

// Slanted letters that reflect the sky, with an outline and a shadow.
int title_pixel(int x, int y) {
    constexpr int SCALE = 5;
    const auto covers = [&](int right, int down) {
        return large_text_covers("VEXA", x + right + (y + down) / 4, y + down, SCALE);
    };
    // A pixel with nothing to its upper left is a lit edge and stays white. Inside, the colour
    // falls from 13 at the top to 10 at y = 22, and the clamp keeps it off the numbers of the
    // hills and the ink.
    if (covers(0, 0))
        return covers(-1, -1) ? std::clamp(dither(WHITE + 1 - y / 5.5, x, y), NIGHT, WHITE) : WHITE;
    return covers(1, 0) || covers(0, 1) || covers(-1, 0) || covers(-1, -2) || covers(-2, -3) ? INK : 0;
}

int mix_colors(int a, int b) {
    int mixed = 0;
    // Each channel is mixed by itself, three parts to two and rounded: 0013 with the haze's 0645
    // gives 0224.
    for (const int shift : {0, 3, 6})
        mixed |= ((a >> shift & 7) * 3 + (b >> shift & 7) * 2 + 2) / 5 << shift;
    return mixed;
}

} // namespace

int sky_pixel(int x, int y) {
    // The plane's whole width is one period of the terrain, so the ridge has no seam when the sky
    // scrolls round.
    const double ridge = 60 * (terrain(double(x) / SKY_WIDTH, 0.3) - 0.42);
    if (SKY_HEIGHT - y < ridge) return HILLS;
    const int sun_distance = int(std::hypot(x - 330, y - SKY_HEIGHT + 6));
    if (sun_distance < 20) return sun_distance < 17 ? WHITE : GLOW;
    if (y < 48 && scatter(x, y) > 0.998) return y < 24 ? WHITE : 7;
    // This gives 11 at most, which leaves the glow and the white to the sun. It depends on x only
    // through the dither, which repeats every 4 pixels, so the plain cells of a row are alike and
    // share one pattern.
    return dither(NIGHT + (GLOW - 1 - NIGHT) * std::pow(double(y) / SKY_HEIGHT, 1.4), x, y);
}

int front_pixel(int x, int y) {
    constexpr int RULE = 8 * (SKY_ROWS + SEA_ROWS);
    if (y == RULE) return GLOW - 2;
    if (y < 24 || y >= 96) return 0;
    return y < 72 ? title_pixel(x - 146, y - 26) : caption_pixel("THE CD ADD-ON DEMO", x - 144, y - 72);
}

int sea_pixel(int x, int y) {
    const double height = terrain(x / double{MAP_SIZE}, y / double{MAP_SIZE});
    // A height of 0.5 gives 5. The lower limit of 1 keeps transparent holes out of the sea, and as
    // the map is one period of the terrain, its repeats join.
    return std::clamp(int((height - 0.27) * 25), 1, 15);
}

// Two fans of rainbow across brushed silver, around a label.
int disc_pixel(int x, int y) {
    const double across = x + 0.5 - DISC_SIZE / 2, down = y + 0.5 - DISC_SIZE / 2;
    const double radius = std::hypot(across, down);
    if (radius > 63 || radius < 7) return 0;
    if (radius > 61 || radius < 9 || std::abs(radius - 27) < 1) return RIM;
    if (radius > 59 || radius < 12) return SILVER;
    if (radius < 27) return large_text_covers("CD", x - 50, y - 39, 1.8) ? LABEL_TEXT : LABEL;

    // Folding the angle into half a turn draws the surface twice, on opposite sides. Each half has
    // 22 bands, the first 7 of them rainbow.
    const double angle = std::fmod(std::atan2(down, across) / TURN + 1, 0.5);
    const int band = int(angle * 44);
    if (band < RAINBOW_COUNT) return RAINBOW + band;
    return SILVER + std::clamp(int(1.9 + 1.9 * std::sin(angle * 2 * TURN * 1.5 - 4)), 0, SILVER_COUNT - 1);
}

int font_pixel(int x, int y) {
    const char character = char(FIRST_CHARACTER + x / 8);
    return text_covers({&character, 1}, x % 8, y) ? (y < 4 ? GLOW : GLOW - 2) : 0;
}

std::array<uint16_t, 64> paint_palettes() {
    std::array<uint16_t, 64> palettes;
    for (size_t n = 0; n < 16; n++) {
        const int colors[] = {SKY_COLORS[n], DISC_COLORS[n], SEA_COLORS[n],
                              mix_colors(SEA_COLORS[n], HAZE_COLOR)};
        for (size_t palette = 0; palette < std::size(colors); palette++) {
            const int color = colors[palette];
            // The video chip wants blue on top, then green and red, each shifted up by one bit:
            // 0013 becomes 3 << 9 | 1 << 5 = 0x620.
            palettes[palette * 16 + n] = uint16_t(color % 8 << 9 | color / 8 % 8 << 5 | color / 64 << 1);
        }
    }
    return palettes;
}
