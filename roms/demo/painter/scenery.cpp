// The landscape: stars, sun, mountains and floor on the back plane; clouds, city and the sun's reflection on
// the front one; and the colours of the lines behind both.
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <span>

namespace {

constexpr int PLANE_WIDTH = PLANE_COLUMNS * 8;
// The middle of the screen, not of the wider plane.
constexpr int MIDDLE = SCREEN_WIDTH / 2;
constexpr int SUN_RADIUS = 50;

// The generator's sequence is the same everywhere, and so is the cartridge.
int roll(int low, int high) {
    // All the painters draw from this one sequence, so adding, removing or reordering a roll
    // changes everything that is painted after it.
    static std::minstd_rand generator(7);
    return low + int(generator() % (high - low + 1));
}

// Picks one of `count` shades for a place from 0 to 1, mixing neighbours on alternate lines.
int shade(double place, int count, int y) {
    // With 8 shades, a place of 0.5 gives shade 4 on odd lines and 3 on even ones.
    return std::clamp(int(place * count + (y % 2 ? 0.2 : -0.2)), 0, count - 1);
}

// The shades of the floor's lines, which fade with distance.
int grid_color(int line) {
    return GRID + 2 - shade(line / 36.0, 3, 0);
}

void paint_stars(Canvas& canvas) {
    for (int star = 0; star < 110; ++star) {
        // Taking the lesser of two rolls crowds the stars towards the top. The range from 1 to 70
        // leaves room for the arms of the crosses above and below.
        const int x = roll(0, PLANE_WIDTH - 1), y = std::min(roll(1, STARS_BOTTOM - 2), roll(1, 110));
        if (star % 12 == 0) {
            canvas.fill(x - 1, y, 3, 1, STAR + 2);
            canvas.fill(x, y - 1, 1, 3, STAR + 2);
        }
        canvas.set(x, y, STAR + star % 3);
    }
}

void paint_sun(Canvas& canvas) {
    constexpr int TOP = STARS_BOTTOM + 4;
    for (int y = TOP; y < HORIZON; ++y) {
        const int down = y - TOP;
        const bool in_gap = down % 7 >= 7 - (down - 8) / 13;
        for (int x = MIDDLE - SUN_RADIUS; x < MIDDLE + SUN_RADIUS; ++x)
            if (!in_gap && std::hypot(x + 0.5 - MIDDLE, down + 0.5 - SUN_RADIUS) < SUN_RADIUS)
                canvas.set(x, y, SUN + shade(down / double(HORIZON - TOP), 8, y));
    }
}

// From the farthest to the nearest. Each has a face towards the sun and one in shadow.
void paint_mountains(Canvas& canvas) {
    constexpr struct {
        int x, height;
    } PEAKS[] = {{22, 50},  {296, 54}, {66, 38}, {250, 40}, {-6, 34},
                 {324, 36}, {222, 22}, {98, 21}, {44, 27},  {274, 26}};
    for (const auto& peak : PEAKS) {
        const int sunward = peak.x < MIDDLE ? 1 : -1;
        int left = peak.x, ridge = peak.x, right = peak.x;
        for (int y = HORIZON - peak.height; y < HORIZON; ++y) {
            // The sides are cut to the screen because the canvas wraps: a pixel at -6 would
            // otherwise turn up at 506.
            for (int x = std::max(left, 0); x <= std::min(right, SCREEN_WIDTH - 1); ++x) {
                const bool lit = (x - ridge) * sunward > 0;
                const bool rim = (sunward > 0 ? right - x : x - left) < 2;
                canvas.set(x, y, ROCK + (rim ? 0 : lit ? 1 : 2));
            }
            left -= roll(1, 5) / 2;
            right += roll(1, 5) / 2;
            // The ridge drifts to one side for five lines and then to the other, which makes it
            // zigzag.
            ridge += y / 5 % 2 ? roll(0, 1) : -roll(0, 1);
        }
    }
}

// The picture is a grid cell wider than the screen, so that each line can scroll by up to one cell.
void paint_floor(Canvas& canvas) {
    for (int line = 0; line < FLOOR_LINES; ++line) {
        const auto x_of = [&](int ray, double dy) {
            return MIDDLE + ray * (FLOOR_DEPTH + line + dy) * (double{FLOOR_SPREAD} / 8);
        };
        // The distance between two rays on this line, rounded down, plus 1: 11 pixels at the
        // horizon and 89 on the last line. The picture thus ends at 409 at most, well inside the
        // plane.
        const int cell = (FLOOR_DEPTH + line) * FLOOR_SPREAD / 8 + 1;
        for (int ray = -MIDDLE / 8; ray <= MIDDLE / 8; ++ray) {
            const double middle = x_of(ray, 0);
            // Half of what the ray moves sideways in one line, so that flat rays have no breaks
            // between lines. The upper limit keeps neighbours apart near the horizon: ray 10 would
            // get 6.25 there, but is held to 2.2.
            const double half_width =
                std::clamp(std::abs(middle - x_of(ray, 0.5)), 0.6 + line / 96.0, cell / 5.0);
            for (int x = int(std::lround(middle - half_width)); x < std::lround(middle + half_width); ++x)
                if (x >= 0 && x < SCREEN_WIDTH + cell) canvas.set(x, HORIZON + line, grid_color(line));
        }
    }
}

void paint_clouds(Canvas& canvas) {
    for (int top = CLOUDS_TOP; top < CITY_TOP; top += CLOUD_LINES) {
        // The steps exceed the longest cloud, so one never runs into the next. A cloud that passes
        // the right edge goes on at the left, and the plane repeats without a seam.
        for (int x = roll(0, 90); x < PLANE_WIDTH - 60; x += roll(140, 210)) {
            const int length = roll(44, 76);
            canvas.fill(x + length / 3, top + 2, length / 4, 1, CLOUD + 1);
            canvas.fill(x + length / 6, top + 3, length * 3 / 5, 1, CLOUD + 1);
            canvas.fill(x, top + 4, length, 1, CLOUD + 1);
            canvas.fill(x + 4, top + 5, length - 14, 1, CLOUD);
        }
    }
}

void paint_city(Canvas& canvas) {
    for (const int row : {0, 1}) {
        for (int x = 0, width; x < PLANE_WIDTH; x += width + roll(0, 3)) {
            // Three downtowns, around 85, 256 and 427. The value falls to 0 at both ends of the
            // plane, so the low buildings there meet when it repeats.
            const double downtown = std::pow(std::sin(x * 3 * M_PI / PLANE_WIDTH), 4);
            // At most 27 lines, or 31 with the mast, which keeps the city below CITY_TOP and out
            // of the clouds' bands. The second row is lower, as it is painted over the first.
            const int height = roll(3, 7) + int(roll(4, row ? 14 : 20) * downtown);
            const int top = HORIZON - height;
            // An odd width leaves a wall on both sides of the windows, which take the odd columns.
            width = roll(2, 4) * 2 + 1;
            canvas.fill(x, top, width, height, TOWER + row);
            if (height > 17) canvas.fill(x + width / 2, top - 4, 1, 4, TOWER + row);
            for (int y = top + 2; y < HORIZON - 1; y += 3)
                for (int column = 1; column < width; column += 2)
                    if (roll(0, row ? 3 : 7) == 0) canvas.set(x + column, y, LAMP + roll(0, 3) / 3);
        }
    }
}

void paint_reflection(Canvas& canvas) {
    for (int line = 2; line < 48; line += 2 + line / 20) {
        const int half = SUN_RADIUS - line * 3 / 4 + roll(-4, 4);
        canvas.fill(MIDDLE - half, HORIZON + line, half * 2, 1, GLINT + 1);
        // The core narrows faster than the stripe. Farther down it becomes negative, and fill then
        // paints nothing.
        const int core = half - 8 - line / 2;
        canvas.fill(MIDDLE - core, HORIZON + line, core * 2, 1, GLINT);
    }
}

// A bend above 1 lingers on the first shades, and one below 1 hurries through them. Halfway down
// the sky, 1.4 has reached only the sixth of 14 shades.
void add_gradient(std::vector<int>& colors, int lines, std::span<const int> shades, double bend) {
    for (int line = 0; line < lines; ++line)
        colors.push_back(shades[shade(std::pow(line / double(lines), bend), int(shades.size()), line)]);
}

} // namespace

Canvas paint_back_plane() {
    Canvas canvas{PLANE_WIDTH, PLANE_ROWS * 8};
    paint_stars(canvas);
    paint_sun(canvas);
    // The mountains have to follow the sun, since they cover its sides.
    paint_mountains(canvas);
    paint_floor(canvas);
    return canvas;
}

Canvas paint_front_plane() {
    Canvas canvas{PLANE_WIDTH, PLANE_ROWS * 8};
    // The title keeps to whole rows of cells, so its palette never meets that of the landscape
    // within a cell.
    paint_title(canvas);
    paint_clouds(canvas);
    paint_city(canvas);
    paint_reflection(canvas);
    return canvas;
}

Canvas paint_bar() {
    Canvas canvas{PLANE_WIDTH, BAR_ROWS * 8};
    canvas.fill(0, 0, canvas.width, canvas.height, BAR);
    canvas.fill(0, 0, canvas.width, 1, LAMP + 1);
    canvas.fill(0, 1, canvas.width, 1, GRID + 2);
    paint_text(canvas, 8, 8, "PAD       A/B/C", LAMP + 1, BAR);
    // The words of each string fall on the spaces of the other, which gives the keys and their
    // meanings different colours.
    paint_text(canvas, 8, 8, "    STEER       BOOST", BAR_TEXT, BAR);
    paint_text(canvas, (ODOMETER_COLUMN + ODOMETER_DIGITS + 1) * 8, 8, "KM", LAMP + 1, BAR);
    return canvas;
}

std::vector<int> paint_line_colors() {
    constexpr int SKY[] = {0001, 0002, 0102, 0103, 0203, 0204, 0304,
                           0404, 0414, 0514, 0614, 0624, 0724, 0734};
    constexpr int GROUND[] = {0736, 0515, 0404, 0304, 0204, 0203, 0103, 0102};
    std::vector<int> colors;
    add_gradient(colors, HORIZON, SKY, 1.4);
    add_gradient(colors, FLOOR_LINES, GROUND, 0.45);
    // The gradients fill 200 lines; the 24 behind the bar get the darkest sky.
    colors.resize(SCREEN_LINES, SKY[0]);
    return colors;
}

std::vector<int> paint_floor_glow() {
    std::vector<int> colors;
    for (int line = 0; line < FLOOR_LINES; ++line)
        colors.push_back(PALETTES[grid_color(line)]);
    return colors;
}
