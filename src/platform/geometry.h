// Positions and sizes on the screen, in pixels.
#pragma once

#include <compare>

// Plain values that pictures and windows are placed with, comparable member by member.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Extent {
    int width = 0;
    int height = 0;

    // Orders by width and then by height, so 640x480 counts as less than 800x100; use holds to ask
    // what fits.
    auto operator<=>(const Extent&) const = default;
    constexpr Extent operator*(int scale) const { return {width * scale, height * scale}; }
    constexpr bool holds(Extent other) const { return width >= other.width && height >= other.height; }
};

struct Rectangle {
    Point origin;
    Extent size;
    bool operator==(const Rectangle&) const = default;
};
