// The Scale2x and Scale3x render modes, which round the corners of pixel art without making new colours.
#include "base/scale_rules.h"
#include "video/filters/padded_line.h"
#include "video/render.h"

namespace {

// The blocks' columns are worked out apart and then interleaved, since only so does the first loop vectorise.
template <auto rule>
void scale_row(uint16_t* target, const uint16_t* above, const uint16_t* line, const uint16_t* below,
               int width) {
    constexpr size_t SCALE = rule({}).size();
    std::array<std::array<uint16_t, SCREEN_WIDTH>, SCALE> columns;
    for (int x = 0; x < width; x++) {
        const auto row = rule({above[x - 1], above[x], above[x + 1], line[x - 1], line[x], line[x + 1],
                               below[x - 1], below[x], below[x + 1]});
        for (size_t i = 0; i < SCALE; i++)
            columns[i][x] = row[i];
    }
    for (int x = 0; x < width; x++)
        for (const auto& column : columns)
            *target++ = column[x];
}

constexpr auto render_scale2x_row = scale_row<scale2x_row<uint16_t>>;
constexpr auto render_scale3x_edge_row = scale_row<scale3x_edge_row<uint16_t>>;
constexpr auto render_scale3x_middle_row = scale_row<scale3x_middle_row<uint16_t>>;

} // namespace

void render_scale2x_mmx(uint16_t* target, int pitch, int width, int height) {
    for (int y = 0; y < height; y++, target += 2 * pitch) {
        // With the same line above and below, the rule only doubles: so it is for the first and the last.
        const int reach = y == 0 || y == height - 1 ? 0 : 1;
        const uint16_t* above = screen_line(y - reach);
        const uint16_t* below = screen_line(y + reach);
        render_scale2x_row(target, above, screen_line(y), below, width);
        render_scale2x_row(target + pitch, below, screen_line(y), above, width);
    }
}

// The plain form only doubles the first and the last column as well.
void render_scale2x(uint16_t* target, int pitch, int width, int height) {
    render_scale2x_mmx(target, pitch, width, height);
    for (int row = 0; row < 2 * height; row++)
        for (const int x : {0, width - 1})
            std::fill_n(target + row * pitch + 2 * x, 2, screen_line(row / 2)[x]);
}

void render_scale3x(uint16_t* target, int pitch, int width, int height) {
    for (int y = 0; y < height; y++, target += 3 * pitch) {
        const PaddedLine above(y - 1, width, height), line(y, width, height), below(y + 1, width, height);
        render_scale3x_edge_row(target, above.pixels(), line.pixels(), below.pixels(), width);
        render_scale3x_middle_row(target + pitch, above.pixels(), line.pixels(), below.pixels(), width);
        render_scale3x_edge_row(target + 2 * pitch, below.pixels(), line.pixels(), above.pixels(), width);
    }
}
