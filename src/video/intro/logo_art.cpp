// The logo is painted from shapes. Each shape is a function that gives a spot's distance from its outline,
// negative inside, from which smooth edges and glows both follow.
#include "video/intro/logo_art.h"

#include <algorithm>
#include <cmath>

namespace {

// In pixels, to the right of the logo's centre and below it.
struct Spot {
    float x, y;
};

struct Paint {
    float red, green, blue;
};

constexpr Paint NIGHT = {14, 14, 48};
constexpr Paint DUSK = {58, 22, 96};
constexpr Paint CYAN = {110, 230, 250};
constexpr Paint PINK = {250, 80, 175};
constexpr Paint WHITE = {255, 255, 255};

constexpr Spot PLATE_CORNER = {112, 86};
constexpr float PLATE_ROUNDING = 24;

constexpr float MARK_TOP = -68, MARK_BOTTOM = 26;
constexpr float MARK_SLANT = 0.43f;
constexpr float MARK_HALF_WIDTH = 54, MARK_ARM_WIDTH = 29;
constexpr float STRIPES_TOP = -38, STRIPE_PITCH = 11;

constexpr float NAME_TOP = 42, NAME_MIDDLE = 55, NAME_BOTTOM = 68;
constexpr float PEN_RADIUS = 2.8f;

struct Stroke {
    Spot from, to;
};

// clang-format off
constexpr Stroke NAME_STROKES[] = {
    {{-76, NAME_TOP}, {-62, NAME_BOTTOM}}, {{-62, NAME_BOTTOM}, {-48, NAME_TOP}},       // V
    {{-32, NAME_TOP}, {-32, NAME_BOTTOM}}, {{-32, NAME_TOP}, {-10, NAME_TOP}},          // E
    {{-32, NAME_MIDDLE}, {-14, NAME_MIDDLE}}, {{-32, NAME_BOTTOM}, {-10, NAME_BOTTOM}},
    {{7, NAME_TOP}, {33, NAME_BOTTOM}}, {{7, NAME_BOTTOM}, {33, NAME_TOP}},             // X
    {{48, NAME_BOTTOM}, {62, NAME_TOP}}, {{62, NAME_TOP}, {76, NAME_BOTTOM}},           // A
    {{54, 61}, {70, 61}},
};
// clang-format on

Paint mix(Paint from, Paint to, float share) {
    // Callers pass shares beyond both ends, such as a cover of 10.5 deep inside a shape, and rely
    // on this clamp.
    share = std::clamp(share, 0.f, 1.f);
    return {std::lerp(from.red, to.red, share), std::lerp(from.green, to.green, share),
            std::lerp(from.blue, to.blue, share)};
}

// How much of a pixel a shape covers.
float cover(float distance) {
    // The edge is one pixel wide: a distance of -0.5 gives 1, 0 gives a half and 0.5 gives 0.
    return 0.5f - distance;
}

float glow(float distance, float reach) {
    // Strongest, at 0.4, on the outline and everywhere inside it; one reach further out it is down
    // to about 0.15.
    return 0.4f * std::exp(-std::max(distance, 0.f) / reach);
}

// A rounded rectangle: the distance from an inner one, 88 by 62 from the centre, less the
// rounding. The corner (112, 86) is 24 off both ways, so it lies at 33.9 - 24 = 9.9, outside.
// Within the inner rectangle the result stays at -24.
float plate_distance(Spot spot) {
    const float x = std::max(std::abs(spot.x) - PLATE_CORNER.x + PLATE_ROUNDING, 0.f);
    const float y = std::max(std::abs(spot.y) - PLATE_CORNER.y + PLATE_ROUNDING, 0.f);
    return std::hypot(x, y) - PLATE_ROUNDING;
}

float mark_distance(Spot spot) {
    const float outside = std::abs(spot.x) - MARK_HALF_WIDTH + MARK_SLANT * (spot.y - MARK_TOP);
    return std::max({outside, -outside - MARK_ARM_WIDTH, MARK_TOP - spot.y, spot.y - MARK_BOTTOM});
}

// The gaps between the mark's stripes, which widen towards its tip.
float gap_distance(Spot spot) {
    // The number of the nearest gap, with none above the first. Gap 4 is centred on -38 + 44 = 6
    // and reaches 1.6 to either side.
    const float gap = std::max(std::round((spot.y - STRIPES_TOP) / STRIPE_PITCH), 0.f);
    return std::abs(spot.y - STRIPES_TOP - gap * STRIPE_PITCH) - (0.6f + 0.25f * gap);
}

float name_distance(Spot spot) {
    float nearest = LOGO_WIDTH;
    for (const auto& [from, to] : NAME_STROKES) {
        const Spot along = {to.x - from.x, to.y - from.y}, off = {spot.x - from.x, spot.y - from.y};
        const float share = (off.x * along.x + off.y * along.y) / (along.x * along.x + along.y * along.y);
        // Held to the stroke's ends, which makes them round. No stroke may have a length of zero,
        // or the share divides by it.
        const float within = std::clamp(share, 0.f, 1.f);
        nearest = std::min(nearest, std::hypot(off.x - within * along.x, off.y - within * along.y));
    }
    return nearest - PEN_RADIUS;
}

// Layers go on from back to front: plate, glow, striped mark, name, rim. Each covers what is under
// it, so their order matters.
std::optional<Rgb> paint_spot(Spot spot) {
    const float plate = plate_distance(spot), mark = mark_distance(spot), name = name_distance(spot);
    if (plate > 0) return std::nullopt;

    const float depth = (spot.y + PLATE_CORNER.y) / (2 * PLATE_CORNER.y);
    // The blend spans the mark's height only, so the glow around the name, further down, is plain
    // pink.
    const Paint neon = mix(CYAN, PINK, (spot.y - MARK_TOP) / (MARK_BOTTOM - MARK_TOP));
    Paint paint = mix(NIGHT, DUSK, depth);
    paint = mix(paint, neon, std::max(glow(mark, 5), glow(name, 3)));
    // The larger of the mark's distance and the negated gap's cuts the gaps out, and the glow
    // shows through them.
    paint = mix(paint, neon, cover(std::max(mark, -gap_distance(spot))));
    paint = mix(paint, WHITE, cover(name));
    // A line two pixels wide, from 3 to 5 inside the plate's edge.
    paint = mix(paint, mix(CYAN, PINK, depth), cover(std::abs(plate + 4) - 1));
    return Rgb{uint8_t(paint.red), uint8_t(paint.green), uint8_t(paint.blue)};
}

} // namespace

// Goes row by row from the top left, the order in which the logo effect indexes it. The halves put
// each spot at its pixel's centre.
LogoPicture intro_paint_logo() {
    LogoPicture picture;
    for (int y = -LOGO_HEIGHT / 2; y < LOGO_HEIGHT / 2; y++)
        for (int x = -LOGO_WIDTH / 2; x < LOGO_WIDTH / 2; x++)
            picture.push_back(paint_spot({float(x) + 0.5f, float(y) + 0.5f}));
    return picture;
}
