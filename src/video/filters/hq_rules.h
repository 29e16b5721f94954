// The rules of the hq2x and hq3x filters. A pixel's pattern tells which of its eight neighbours differ
// visibly from it; the rules tell how each pixel of its block is blended for that pattern.
//
// The filters are symmetric, so the rules are written for the upper left corner and the upper side only,
// and the other corners and sides see the pattern turned.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The neighbours, clockwise: turning by a quarter adds 2. Each is also its bit's number in a pattern.
enum HqNeighbour { HQ_UP_LEFT, HQ_UP, HQ_UP_RIGHT, HQ_RIGHT, HQ_DOWN_RIGHT, HQ_DOWN, HQ_DOWN_LEFT, HQ_LEFT };

// Named after what is blended with the centre, and by the weights, the centre's first.
enum class HqBlend : uint8_t {
    CENTRE,
    CORNER_3_1,
    UP_3_1,
    UP_7_1,
    UP_1_3,
    LEFT_3_1,
    CORNER_UP_2_1_1,
    CORNER_LEFT_2_1_1,
    UP_LEFT_2_1_1,
    UP_LEFT_5_2_1,
    UP_LEFT_5_1_2,
    UP_LEFT_6_1_1,
    UP_LEFT_14_1_1,
    UP_LEFT_2_3_3,
    UP_LEFT_2_7_7,
    UP_LEFT_0_1_1,
};

// An edge runs across a corner only if the two neighbours beside that corner are alike, which the pattern
// cannot tell. So a rule names the corner to test, counted clockwise from its own, and both outcomes.
struct HqRule {
    int tested_corner;
    HqBlend across; // They are alike.
    HqBlend apart;

    constexpr HqRule(HqBlend always) : HqRule(0, always, always) {}
    constexpr HqRule(int corner, HqBlend alike, HqBlend different)
        : tested_corner(corner), across(alike), apart(different) {}
    constexpr auto operator<=>(const HqRule&) const = default;
};

// The pattern as the corner or side that lies so many quarters clockwise sees it.
constexpr uint8_t hq_turn(uint8_t pattern, int quarters) {
    return uint8_t((pattern | pattern << 8) >> 2 * (quarters & 3));
}

constexpr bool hq_differs(uint8_t pattern, HqNeighbour neighbour) {
    return pattern >> neighbour & 1;
}

// What the outline does at the upper left corner.
enum class HqShape {
    OPEN,     // The upper or the left neighbour is like the centre: nothing cuts the corner off.
    ROUND,    // The corner of a solid area.
    SHALLOW,  // A step of a slope of 1 in 2, which runs on along the upper side.
    STEEP,    // The same along the left side.
    JOINED,   // A thin line leaves through the corner, and stays whole.
    DIAGONAL, // A step of a slope of 1 in 1.
    SPECKLED, // None of these: dithering, most likely.
};

// Whether a pattern fits a picture of three rows: '#' differs, '.' is alike, '?' may be either.
constexpr bool hq_fits(uint8_t pattern, std::string_view picture, bool mirrored = false) {
    constexpr std::array PLACES = {0, 1, 2, 6, 10, 9, 8, 4};
    for (int neighbour = 0; neighbour < 8; neighbour++) {
        const char wanted = picture[PLACES[mirrored ? -neighbour & 7 : neighbour]];
        if (wanted != '?' && (wanted == '#') != hq_differs(pattern, HqNeighbour(neighbour))) return false;
    }
    return true;
}

constexpr HqShape hq_shape(uint8_t pattern) {
    using enum HqShape;
    struct Row {
        std::string_view picture;
        HqShape shape;
        HqShape mirrored; // The shape of the picture mirrored in the corner's diagonal.
    };
    // The first row that fits counts.
    constexpr Row SHAPES[] = {
        {"?.? ?o? ???", OPEN, OPEN},         //
        {"### #o? #??", ROUND, ROUND},       //
        {"### #o. .?#", SHALLOW, STEEP},     //
        {"?## #o. ..?", SHALLOW, STEEP},     //
        {"##? #o? ???", DIAGONAL, DIAGONAL}, //
        {".#. #o. .?.", DIAGONAL, DIAGONAL}, //
        {".#. #o. ..?", DIAGONAL, DIAGONAL}, //
        {".## #o# ?..", JOINED, JOINED},     //
        {".## #o# #??", JOINED, JOINED},     //
        {".## #o# ?##", JOINED, JOINED},     //
    };
    for (const Row& row : SHAPES) {
        if (hq_fits(pattern, row.picture)) return row.shape;
        if (hq_fits(pattern, row.picture, true)) return row.mirrored;
    }
    return SPECKLED;
}

// A corner that no edge runs across still leans towards a diagonal neighbour that is like the centre, except
// at the end of a straight line.
constexpr HqBlend hq_uncut_corner(uint8_t pattern) {
    constexpr std::string_view LINE_END = ".#. #o. .#.";
    const bool sharp =
        hq_differs(pattern, HQ_UP_LEFT) || hq_fits(pattern, LINE_END) || hq_fits(pattern, LINE_END, true);
    return sharp ? HqBlend::CENTRE : HqBlend::CORNER_3_1;
}

// What the two filters blend at a corner.
struct HqCornerBlends {
    HqBlend beside_up,
        beside_left; // An open corner with only that neighbour like the centre, and the diagonal one.
    HqBlend shallow_tail, steep_tail; // An open corner at which the next or the last corner's slope ends.
    HqBlend round, slope, diagonal, speckled;
};

constexpr HqRule hq_corner_rule(uint8_t pattern, const HqCornerBlends& blends) {
    using enum HqBlend;
    const HqBlend uncut = hq_uncut_corner(pattern);
    switch (hq_shape(pattern)) {
    case HqShape::ROUND: return {0, blends.round, uncut};
    case HqShape::SHALLOW:
    case HqShape::STEEP: return {0, blends.slope, uncut};
    case HqShape::JOINED: return uncut;
    case HqShape::DIAGONAL: return {0, blends.diagonal, uncut};
    case HqShape::SPECKLED: return {0, blends.speckled, uncut};
    case HqShape::OPEN: break;
    }
    const bool up = hq_differs(pattern, HQ_UP), left = hq_differs(pattern, HQ_LEFT);
    if (!up && !left) return UP_LEFT_2_1_1;
    if (!hq_differs(pattern, HQ_UP_LEFT)) return up ? blends.beside_left : blends.beside_up;
    if (hq_shape(hq_turn(pattern, 1)) == HqShape::STEEP) return {1, blends.shallow_tail, LEFT_3_1};
    if (hq_shape(hq_turn(pattern, 3)) == HqShape::SHALLOW) return {3, blends.steep_tail, UP_3_1};
    return up ? LEFT_3_1 : UP_3_1;
}

constexpr HqRule hq2x_corner_rule(uint8_t pattern) {
    using enum HqBlend;
    return hq_corner_rule(pattern, {CORNER_UP_2_1_1, CORNER_LEFT_2_1_1, UP_LEFT_5_2_1, UP_LEFT_5_1_2,
                                    UP_LEFT_14_1_1, UP_LEFT_2_3_3, UP_LEFT_2_1_1, UP_LEFT_6_1_1});
}

constexpr HqRule hq3x_corner_rule(uint8_t pattern) {
    using enum HqBlend;
    return hq_corner_rule(pattern, {CORNER_3_1, CORNER_3_1, UP_LEFT_2_1_1, UP_LEFT_2_1_1, UP_LEFT_2_1_1,
                                    UP_LEFT_0_1_1, UP_LEFT_2_7_7, UP_LEFT_2_1_1});
}

// The middle of the upper side follows whichever of its two corners an edge runs across.
constexpr HqRule hq3x_side_rule(uint8_t pattern) {
    using enum HqBlend;
    using enum HqShape;
    if (!hq_differs(pattern, HQ_UP)) return UP_3_1;

    const HqShape left = hq_shape(pattern), right = hq_shape(hq_turn(pattern, 1));
    if (left == SHALLOW || left == STEEP) return {0, left == SHALLOW ? UP_1_3 : UP_3_1, CENTRE};
    if (right == SHALLOW || right == STEEP) return {1, right == STEEP ? UP_1_3 : UP_3_1, CENTRE};

    // At the very tip of a diagonal line, the round corner has the sides next to it.
    if (hq_fits(pattern, "### #o# ##.")) return {0, UP_7_1, CENTRE};
    if (hq_fits(pattern, "### #o# .##")) return {1, UP_7_1, CENTRE};

    if (left == DIAGONAL && right != DIAGONAL && right != ROUND) return {0, UP_7_1, CENTRE};
    if (right == DIAGONAL && left != DIAGONAL && left != ROUND) return {1, UP_7_1, CENTRE};
    return CENTRE;
}
