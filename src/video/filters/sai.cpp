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
    bool crossing() const { return (a == d) & (b == c) & (a != b); }
    bool flat() const { return (a == b) & (a == c) & (a == d); }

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

// Means of pixels, channel by channel and rounded down. The masks keep the bits that a shift moves out of
// a channel from landing in the next one; bit 15 of an RGB555 pixel belongs to no channel, so a mixed pixel
// loses it.
struct Blender {
    Pixel channels = rgb555_mode ? 0x7FFF : 0xFFFF;
    Pixel colour = rgb555_mode ? 0x7BDE : 0xF7DE; // Without the lowest bit of each channel.
    Pixel quarter_colour = rgb555_mode ? 0x739C : 0xE79C;
    Pixel low_bits = rgb555_mode ? 0x0C63 : 0x1863; // The two lowest of each channel.

    // The bits that both have, and half of those that only one has.
    Pixel operator()(Pixel a, Pixel b) const { return Pixel((a & b & channels) + (((a ^ b) & colour) >> 1)); }

    // Three parts of `a` to one of `b`. Halving twice loses no more than the quarter of the sum would.
    Pixel three_to_one(Pixel a, Pixel b) const { return (*this)((*this)(a, b), a); }

    Pixel operator()(Pixel a, Pixel b, Pixel c, Pixel d) const {
        const auto quarter = [&](Pixel x) { return Pixel((x & quarter_colour) >> 2); };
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

// The upper row of a Super 2xSaI block, for a window that may be upside down. A flat square counts as a
// falling diagonal of the block, which is a rising one of the window turned upside down.
template <bool upside_down>
[[gnu::always_inline]] inline std::array<Pixel, 2> super_sai_row(const Window& w, Blender blend) {
    const bool rising = w.rising_wins() | (upside_down & w.flat());
    const bool falling = w.falling_wins() | (!upside_down & w.flat());
    const bool left_is_cut =
        (rising & (w.h == w.c) & (w.c != w.f)) | ((w.g == w.c) & (w.d == w.c) & (w.h != w.a) & (w.c != w.i));
    // A colour that runs down one column and over the top of the other is a shallow slope: the row's right
    // pixel takes three parts of it.
    const bool leans_to_b = (w.b == w.d) & (w.b == w.e) & (w.a != w.f) & (w.b != w.i);
    const bool leans_to_a = (w.a == w.c) & (w.a == w.f) & (w.e != w.b) & (w.a != w.j);
    return {choose(left_is_cut, blend(w.a, w.c), w.a),
            choose(leans_to_b, blend.three_to_one(w.b, w.a), leans_to_a, blend.three_to_one(w.a, w.b), rising,
                   w.b, falling, w.a, blend(w.a, w.b))};
}

[[gnu::always_inline]] inline Block super_sai_block(const Window& w, Blender blend) {
    const Window flipped = {w.m, w.n, w.o, w.p, w.h, w.c, w.d, w.l, w.g, w.a, w.b, w.k, w.i, w.e, w.f, w.j};
    const auto upper = super_sai_row<false>(w, blend), lower = super_sai_row<true>(flipped, blend);
    return {upper[0], upper[1], lower[0], lower[1]};
}

// Super Eagle mixes a pixel only with its neighbour in the row.
[[gnu::always_inline]] inline Block super_eagle_block(const Window& w, Blender blend) {
    const bool falling = w.falling_wins(), rising = w.rising_wins();
    // A lone diagonal that goes on past both its ends, along the rows or along the columns, is a long line:
    // it takes more of the corners that it cuts.
    const bool long_falling =
        w.only_falling() & (((w.g == w.a) & (w.l == w.a)) | ((w.e == w.a) & (w.o == w.a)));
    const bool long_rising =
        w.only_rising() & (((w.h == w.b) & (w.k == w.b)) | ((w.f == w.b) & (w.n == w.b)));
    // Where no diagonal wins, a column of one colour keeps the square sharp; else every pixel keeps three
    // parts of itself.
    const bool straight = !falling & !rising & ((w.a == w.c) | (w.b == w.d));
    // One corner: `own` is its pixel and `beside` the other one in its row, which is the colour of the line
    // that may cut the corner.
    const auto corner = [&](Pixel own, Pixel beside, bool on_the_line, bool cut, bool cut_by_a_long_line) {
        return choose(on_the_line, own, straight, own, cut,
                      choose(cut_by_a_long_line, blend.three_to_one(beside, own), blend(own, beside)),
                      blend.three_to_one(own, beside));
    };
    return {corner(w.a, w.b, falling, rising, long_rising), corner(w.b, w.a, rising, falling, long_falling),
            corner(w.c, w.d, rising, falling, long_falling), corner(w.d, w.c, falling, rising, long_rising)};
}

template <auto filter>
void filter_line(Pixel* __restrict upper, Pixel* __restrict lower, std::array<const Pixel*, 4> lines,
                 int width) {
    const auto [above, line, below, further] = lines;
    const Blender blend;
    // The blocks are made four at a time: a width that is not a multiple of four is carried on to the end
    // of its last four.
    for (int x = 0; x < (width + 3) / 4 * 4; x++) {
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
