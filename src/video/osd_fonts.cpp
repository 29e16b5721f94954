// Turns the built-in fonts' sheets into glyph tables, at compile time.
#include "video/osd_fonts.h"

#include "video/glyph_sheets.h"

#include <algorithm>

namespace {

using Plane = std::array<uint8_t, GLYPH_PLANE_SIZE>;

// Glyphs stand on the bottom of their cells, `indent` pixels from the left.
constexpr Plane read_sheet(const GlyphSheet& sheet, int indent) {
    Plane plane{};
    // The picture is read from its top row and the table begins with the bottom one, so the row
    // counts down. The first glyph is the space.
    int first_glyph = ' ', glyphs_in_band = 0, row = sheet.height - 1, column = 0;
    for (const char mark : sheet.picture) {
        // A glyph takes one column more than its width. At width 7, column 9 is glyph 1, one pixel
        // in from the indent.
        const int glyph = column / (sheet.width + 1), x = indent + column % (sheet.width + 1);
        if (mark == '#') plane[(first_glyph + glyph) * GLYPH_HEIGHT + row] |= 0x80 >> x;
        if (mark != '\n') {
            glyphs_in_band = glyph + 1;
            column++;
        } else if (column > 0) {
            column = 0;
            row--;
        } else {
            // An empty line ends a band of glyphs, and the next band carries on with the following
            // characters. Exactly one may stand between bands, since a second would skip as many
            // characters again.
            first_glyph += glyphs_in_band;
            row = sheet.height - 1;
        }
    }

    // Glyph 0 stands for every character beyond ASCII.
    std::copy_n(&plane['?' * GLYPH_HEIGHT], GLYPH_HEIGHT, plane.begin());
    return plane;
}

constexpr auto with_border(const Plane& body) {
    std::array<uint8_t, 2 * GLYPH_PLANE_SIZE> planes{};
    for (int i = 0; i < GLYPH_PLANE_SIZE; i++) {
        const int row = i % GLYPH_HEIGHT;
        // The tests on the row keep a glyph from taking in rows of its neighbours in the table.
        const int near = body[i] | (row > 0 ? body[i - 1] : 0) | (row < GLYPH_HEIGHT - 1 ? body[i + 1] : 0);
        // Spreads the dots sideways and takes the body out again. A lone 0x10 gives 0x28 in its
        // own row and 0x38 in the rows above and below.
        planes[i] = uint8_t((near | near << 1 | near >> 1) & ~body[i]);
        planes[GLYPH_PLANE_SIZE + i] = body[i];
    }
    return planes;
}

// Rows 0x60 and 0x90 become 0x96. The second is not shifted or masked, so glyphs must keep to the
// left four pixels or they would spill into the row below.
constexpr auto in_half_bytes(const Plane& plane) {
    std::array<uint8_t, GLYPH_PLANE_SIZE / 2> packed{};
    for (size_t i = 0; i < packed.size(); i++)
        packed[i] = plane[2 * i] >> 4 | plane[2 * i + 1];
    return packed;
}

} // namespace

// The indent of one pixel leaves room for the border on the left.
constinit decltype(osd_font1_glyphs) osd_font1_glyphs = with_border(read_sheet(BOLD_SHEET, 1));
constinit decltype(osd_font2_glyphs) osd_font2_glyphs = read_sheet(THIN_SHEET, 1);
constinit decltype(osd_small_font_glyphs) osd_small_font_glyphs = in_half_bytes(read_sheet(SMALL_SHEET, 0));
