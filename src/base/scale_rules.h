// The Scale2x and Scale3x rules for one pixel, shared by the render modes and the screenshot plug-in. Where
// two neighbours that touch at a corner are equal, an edge crosses that corner and it takes their colour.
//
// The tests are joined by & and |, not && and ||: without branches the callers' loops vectorise.
#pragma once

#include <array>

// A pixel with its neighbours, for the upper row of its block. Swap the two lines for the lower row.
template <class Pixel>
struct ScaleWindow {
    Pixel above_left, above, above_right;
    Pixel left, centre, right;
    Pixel below_left, below, below_right;

    constexpr bool on_edge() const { return (above != below) & (left != right); }

    // Whether an edge crosses the corner between two neighbours.
    constexpr bool joins(Pixel a, Pixel b) const { return on_edge() & (a == b); }

    constexpr Pixel corner(Pixel side) const { return joins(side, above) ? side : centre; }

    // The middle of a side takes its neighbour's colour where an edge from one of its corners runs along it.
    constexpr Pixel side(Pixel neighbour, Pixel one, Pixel past_one, Pixel other, Pixel past_other) const {
        const bool from_one = joins(neighbour, one) & (centre != past_other);
        const bool from_other = joins(neighbour, other) & (centre != past_one);
        return (from_one | from_other) ? neighbour : centre;
    }
};

template <class Pixel>
constexpr std::array<Pixel, 2> scale2x_row(const ScaleWindow<Pixel>& w) {
    return {w.corner(w.left), w.corner(w.right)};
}

template <class Pixel>
constexpr std::array<Pixel, 3> scale3x_edge_row(const ScaleWindow<Pixel>& w) {
    return {w.corner(w.left), w.side(w.above, w.left, w.above_left, w.right, w.above_right),
            w.corner(w.right)};
}

template <class Pixel>
constexpr std::array<Pixel, 3> scale3x_middle_row(const ScaleWindow<Pixel>& w) {
    return {w.side(w.left, w.above, w.above_left, w.below, w.below_left), w.centre,
            w.side(w.right, w.above, w.above_right, w.below, w.below_right)};
}
