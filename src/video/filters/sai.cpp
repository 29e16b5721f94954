// The 2xSaI, Super 2xSaI and Super Eagle render modes. Each looks at a square of four pixels, with the ring
// of twelve around it, for a diagonal of one colour, and keeps that diagonal sharp while it blends the rest:
//
//     i e f j
//     g a b k      `a` is the source pixel.
//     h c d l
//     m n o p
//
// Tests are joined by & and |, and every candidate colour is worked out before one is chosen: without
// branches the loop over a line vectorises.
#include "common/screen.h"
#include "video/render.h"

#include <algorithm>

namespace {

using Pixel = uint16_t;
using Block = std::array<Pixel, 4>; // The upper row, then the lower.

struct Window {
    Pixel i, e, f, j;
    Pixel g, a, b, k;
    Pixel h, c, d, l;
    Pixel m, n, o, p;

    bool only_falling() const { return (a == d) & (b != c); }
    bool only_rising() const { return (b == c) & (a != d); }
    bool crossing() const { return (a == d) & (b == c); }

    // Where two diagonals cross, the colour that is rarer around them is the line, and the other one its
    // background. Positive when that is `a`, negative when it is `b`.
    int16_t vote() const {
        const auto pair = [&](Pixel x, Pixel y) {
            return int16_t(((x == b) & (y == b)) - ((x == a) & (y == a)));
        };
        return int16_t(pair(g, e) + pair(f, k) + pair(h, n) + pair(l, o));
    }

    bool falling_wins() const { return only_falling() | (crossing() & (vote() > 0)); }
    bool rising_wins() const { return only_rising() | (crossing() & (vote() < 0)); }
};

struct Blender {
    Pixel low_bit = rgb555_mode ? 0x0421 : 0x0821; // Of each channel.
    Pixel low_bits = rgb555_mode ? 0x0C63 : 0x1863;

    Pixel operator()(Pixel a, Pixel b) const { return Pixel((a & b) + (Pixel((a ^ b) & ~low_bit) >> 1)); }

    Pixel operator()(Pixel a, Pixel b, Pixel c, Pixel d) const {
        const auto quarter = [&](Pixel x) { return Pixel(x & ~low_bits) >> 2; };
        const Pixel remainders = Pixel((a & low_bits) + (b & low_bits) + (c & low_bits) + (d & low_bits));
        return Pixel(quarter(a) + quarter(b) + quarter(c) + quarter(d) + (remainders >> 2 & low_bits));
    }
};

// The first colour whose test holds, or else the last.
Pixel choose(bool test, Pixel colour, Pixel otherwise) {
    return test ? colour : otherwise;
}

template <class... Rest>
Pixel choose(bool test, Pixel colour, bool next_test, Rest... rest) {
    return choose(test, colour, choose(next_test, rest...));
}

// The 2xSaI pixel between `a` and `b`, for a window that may be mirrored in its falling diagonal.
[[gnu::always_inline]] inline Pixel sai_between(const Window& w, Blender blend) {
    const bool neither = (w.a != w.d) & (w.b != w.c);
    const bool a_runs_on = (w.a == w.c) & (w.a == w.f) & (w.b != w.e) & (w.b == w.j);
    const bool b_runs_on = (w.b == w.e) & (w.b == w.d) & (w.a != w.f) & (w.a == w.i);
    const bool take_a =
        (w.only_falling() & (((w.a == w.e) & (w.b == w.l)) | a_runs_on)) | (neither & a_runs_on);
    const bool take_b =
        (w.only_rising() & (((w.b == w.f) & (w.a == w.h)) | b_runs_on)) | (neither & b_runs_on);
    return choose(take_a, w.a, take_b, w.b, blend(w.a, w.b));
}

[[gnu::always_inline]] inline Block sai_block(const Window& w, Blender blend) {
    const Window mirrored = {w.i, w.g, w.h, w.m, w.e, w.a, w.c, w.n, w.f, w.b, w.d, w.o, w.j, w.k, w.l, w.p};
    return {w.a, sai_between(w, blend), sai_between(mirrored, blend),
            choose(w.falling_wins(), w.a, w.rising_wins(), w.b, blend(w.a, w.b, w.c, w.d))};
}

// The upper row of a Super 2xSaI block, for a window that may be upside down.
[[gnu::always_inline]] inline std::array<Pixel, 2> super_sai_row(const Window& w, Blender blend) {
    const bool left_is_cut = (w.only_rising() & (w.h == w.c) & (w.c != w.f)) |
                             ((w.g == w.c) & (w.d == w.c) & (w.h != w.a) & (w.c != w.i));
    const bool leans_to_b = (w.b == w.d) & (w.b == w.e) & (w.a != w.f) & (w.b != w.i);
    const bool leans_to_a = (w.a == w.c) & (w.a == w.f) & (w.e != w.b) & (w.a != w.j);
    return {choose(left_is_cut, blend(w.a, w.c), w.a),
            choose(w.falling_wins(), w.a, w.rising_wins(), w.b, w.crossing(), blend(w.a, w.b), leans_to_b,
                   blend(w.b, w.b, w.b, w.a), leans_to_a, blend(w.a, w.a, w.a, w.b), blend(w.a, w.b))};
}

[[gnu::always_inline]] inline Block super_sai_block(const Window& w, Blender blend) {
    const Window flipped = {w.m, w.n, w.o, w.p, w.h, w.c, w.d, w.l, w.g, w.a, w.b, w.k, w.i, w.e, w.f, w.j};
    const auto upper = super_sai_row(w, blend), lower = super_sai_row(flipped, blend);
    return {upper[0], upper[1], lower[0], lower[1]};
}

[[gnu::always_inline]] inline Block super_eagle_block(const Window& w, Blender blend) {
    // One corner: `own` is its pixel and `line` the colour of the other diagonal, which may pass it by. That
    // line takes more of the corner when it is a long one.
    const auto corner = [&](Pixel own, bool line_wins, bool line_is_long, Pixel line, Pixel other_diagonal,
                            Pixel plain) {
        const bool no_diagonal = (w.a != w.d) & (w.b != w.c);
        return choose(no_diagonal, blend(own, own, own, other_diagonal), !line_wins, own,
                      line_is_long & !w.crossing(), blend(line, blend(line, own)), plain);
    };
    const bool falling = w.falling_wins(), rising = w.rising_wins();
    const Pixel upper = blend(w.a, w.b), lower = blend(w.c, w.d);
    return {corner(w.a, rising, (w.h == w.c) | (w.b == w.f), w.c, blend(w.b, w.c), upper),
            corner(w.b, falling, (w.e == w.a) | (w.d == w.l), w.a, blend(w.a, w.d), upper),
            corner(w.c, falling, (w.d == w.o) | (w.g == w.a), w.a, blend(w.a, w.d), lower),
            corner(w.d, rising, (w.b == w.k) | (w.c == w.n), w.c, blend(w.b, w.c), lower)};
}

template <auto filter>
void filter_line(Pixel* __restrict upper, Pixel* __restrict lower, std::array<const Pixel*, 4> lines,
                 int width) {
    const auto [above, line, below, further] = lines;
    const Blender blend;
    for (int x = 0; x < width; x++) {
        const Block block = filter({above[x - 1], above[x], above[x + 1], above[x + 2],          //
                                    line[x - 1], line[x], line[x + 1], line[x + 2],              //
                                    below[x - 1], below[x], below[x + 1], below[x + 2],          //
                                    further[x - 1], further[x], further[x + 1], further[x + 2]}, //
                                   blend);
        upper[2 * x] = block[0];
        upper[2 * x + 1] = block[1];
        lower[2 * x] = block[2];
        lower[2 * x + 1] = block[3];
    }
}

template <auto filter>
void filter_picture(Pixel* target, int pitch, int width, int height) {
    screen_blacken_right_margin(height);
    const auto line = [height](int y) { return screen_line(std::clamp(y, 0, height - 1)); };
    for (int y = 0; y < height; y++, target += 2 * pitch)
        filter_line<filter>(target, target + pitch, {line(y - 1), line(y), line(y + 1), line(y + 2)}, width);
}

} // namespace

void render_2xsai(uint16_t* target, int pitch, int width, int height) {
    filter_picture<sai_block>(target, pitch, width, height);
}

void render_super2xsai(uint16_t* target, int pitch, int width, int height) {
    filter_picture<super_sai_block>(target, pitch, width, height);
}

void render_supereagle(uint16_t* target, int pitch, int width, int height) {
    filter_picture<super_eagle_block>(target, pitch, width, height);
}
