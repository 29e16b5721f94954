// The line and circle plotter.
#include "video/intro/plot.h"

#include "common/screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Draws lines and circles into the screen buffer in integer arithmetic. Sines come from a table of
// whole degrees filled once, cosines are the same table a quarter turn on, and the circle turns
// them into points around its centre. Both shapes end in one plotting helper, which alone checks
// the bounds and turns y upside down.
constexpr int FULL_TURN = 360;
// Two pi times INTRO_SIN_SCALE, cut to a whole number.
constexpr int SCALED_TWO_PI = 62831;

const auto SINES = [] {
    std::array<int, FULL_TURN> sines;
    for (int degrees = 0; degrees < FULL_TURN; degrees++)
        sines[degrees] = int(std::lround(std::sin(degrees * std::numbers::pi / 180) * INTRO_SIN_SCALE));
    return sines;
}();

void plot(Point point, uint16_t color) {
    if (point.x >= 0 && point.x < SCREEN_PITCH && point.y >= 0 && point.y < SCREEN_HEIGHT)
        screen_buffer[(SCREEN_HEIGHT - 1 - point.y) * SCREEN_PITCH + point.x] = color;
}

// An exact half rounds down.
int divide_rounded(int dividend, int divisor) {
    return dividend / divisor + (dividend % divisor > divisor / 2);
}

} // namespace

int intro_sin_deg(int degrees) {
    // The remainder keeps the sign of a negative angle, hence the second round: -90 gives -90,
    // then 270.
    return SINES[(degrees % FULL_TURN + FULL_TURN) % FULL_TURN];
}

int intro_cos_deg(int degrees) {
    return intro_sin_deg(degrees + 90);
}

void intro_draw_line(Point from, Point to, uint16_t color) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int length = std::max(std::abs(dx), std::abs(dy));
    // With equal ends the length is 0 and the loop never runs, so nothing is divided by zero.
    for (int k = 0; k < length; k++)
        plot({from.x + dx * k / length, from.y + dy * k / length}, color);
}

void intro_draw_circle(Point center, int radius, uint16_t color) {
    const auto point_at = [&](int degrees) {
        return Point{center.x + radius * intro_cos_deg(degrees) / INTRO_SIN_SCALE,
                     center.y + radius * intro_sin_deg(degrees) / INTRO_SIN_SCALE};
    };
    // Radius 10 gives 628310 / 10000, rounded to 63 points. Radius 57 gives 358 and is still
    // plotted as points; 58 gives 364 and is joined by lines. Radius 0 draws nothing.
    const int circumference = divide_rounded(radius * SCALED_TWO_PI, INTRO_SIN_SCALE);
    if (circumference > FULL_TURN) {
        // One point for each degree would leave gaps.
        for (int degrees = 0; degrees < FULL_TURN; degrees++)
            intro_draw_line(point_at(degrees), point_at(degrees + 1), color);
    } else if (circumference > 0) {
        // For 63 points, 360 / 63 leaves 45, more than half of 63, so the step is 6 degrees.
        const int step = divide_rounded(FULL_TURN, circumference);
        for (int degrees = FULL_TURN - step; degrees >= 0; degrees -= step)
            plot(point_at(degrees), color);
    }
}
