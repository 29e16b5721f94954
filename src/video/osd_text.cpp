// The blitters of the on-screen text.
#include "video/osd_text.h"

#include "base/bits.h"
#include "base/text.h"
#include "common/pixel_mix.h"
#include "video/osd_fonts.h"

// Draws text by setting the dots of glyph tables in the screen buffer, with font, colour and
// blending given by the caller or taken from the settings. The routines for the single fonts only
// choose a table, a glyph width and an ink, and all end in one template that walks the characters
// and their rows. The message and the frame rate go through a common chooser, which converts the
// stored colours to pixels at each call, so a changed colour or pixel layout counts from the next
// drawing.
int message_font = OSD_FONT_1;
int transparent_message = 0;
int fps_font = OSD_FONT_1;
int transparent_fps = 0;

int font1_body_color = 0xFFFFFF;
int font1_border_color = 0;
int font2_color = 0;
int font3_color = 0;

namespace {

enum class Ink { OPAQUE, BLENDED };

template <int glyph_width>
void draw_plane(const uint8_t* plane, Ink ink, std::string_view text, uint16_t color, int x, int y) {
    // Text that does not fit whole in height, or starts left of the buffer, is not drawn at all.
    // Text that is too long is cut after a whole character by the test in the loop.
    if (x < 0 || y < 0 || y > SCREEN_HEIGHT - GLYPH_HEIGHT) return;
    const PixelMixer mixer = plain_mixer();
    for (const char32_t character : text_code_points(text)) {
        if (x >= SCREEN_PITCH - glyph_width) return;
        const int glyph = character < GLYPH_COUNT ? character : 0;
        for (int row = 0; row < GLYPH_HEIGHT; row++) {
            // Treats the table as one run of bits, so the same sum serves both widths. At width 4,
            // row 3 of glyph 65 starts at bit 2092, which is byte 261, bit 4: the high half. At
            // width 8 the bit within the byte is always 0.
            const int first_bit = (glyph * GLYPH_HEIGHT + row) * glyph_width;
            const uint32_t dots = bit_field(plane[first_bit / 8], first_bit % 8, glyph_width);
            uint16_t* pixel = &screen_buffer[(SCREEN_HEIGHT - 1 - y - row) * SCREEN_PITCH + x];
            // The highest bit is the leftmost dot, so the column falls while the pixel moves
            // right. Clear bits leave the picture as it is.
            for (int column = glyph_width - 1; column >= 0; column--, pixel++)
                if (bit(dots, column)) *pixel = ink == Ink::BLENDED ? mixer.average(*pixel, color) : color;
        }
        x += glyph_width;
    }
}

// The body goes second, so it ends on top wherever a table sets the same dot in both planes.
void draw_font1(Ink ink, std::string_view text, uint32_t color, int x, int y) {
    draw_plane<8>(&osd_font1_glyphs[0], ink, text, uint16_t(color >> 16), x, y);
    draw_plane<8>(&osd_font1_glyphs[GLYPH_PLANE_SIZE], ink, text, uint16_t(color), x, y);
}

// Any number that is neither font 2 nor the small font draws in font 1.
void draw_as_set(int font, bool transparent, std::string_view text, int x, int y) {
    if (font == OSD_FONT_2) {
        (transparent ? osd_text_font2_blend : osd_text_font2)(text, video_rgb_to_pixel(font2_color), x, y);
    } else if (font == OSD_FONT_SMALL) {
        (transparent ? osd_text_small_blend : osd_text_small)(text, video_rgb_to_pixel(font3_color), x, y);
    } else {
        const uint32_t border = video_rgb_to_pixel(font1_border_color),
                       body = video_rgb_to_pixel(font1_body_color);
        (transparent ? osd_text_font1_blend : osd_text_font1)(text, border << 16 | body, x, y);
    }
}

} // namespace

void osd_text_font1(std::string_view text, uint32_t color, int x, int y) {
    draw_font1(Ink::OPAQUE, text, color, x, y);
}

void osd_text_font1_blend(std::string_view text, uint32_t color, int x, int y) {
    draw_font1(Ink::BLENDED, text, color, x, y);
}

void osd_text_font2(std::string_view text, uint32_t color, int x, int y) {
    draw_plane<8>(osd_font2_glyphs.data(), Ink::OPAQUE, text, uint16_t(color), x, y);
}

void osd_text_font2_blend(std::string_view text, uint32_t color, int x, int y) {
    draw_plane<8>(osd_font2_glyphs.data(), Ink::BLENDED, text, uint16_t(color), x, y);
}

void osd_text_small(std::string_view text, uint32_t color, int x, int y) {
    draw_plane<4>(osd_small_font_glyphs.data(), Ink::OPAQUE, text, uint16_t(color), x, y);
}

void osd_text_small_blend(std::string_view text, uint32_t color, int x, int y) {
    draw_plane<4>(osd_small_font_glyphs.data(), Ink::BLENDED, text, uint16_t(color), x, y);
}

uint16_t video_rgb_to_pixel(uint32_t color) {
    const auto rounded = [color](int first_bit) {
        const uint32_t value = bit_field(color, first_bit, 8);
        // Rounds a channel to a multiple of 8: 0x84 becomes 0x80 and 0x85 becomes 0x88. Values
        // from 0xF8 up skip the addition, since 0xFF + 3 would wrap round to 0.
        return uint8_t((value < 0xF8 ? value + 3 : value) & 0xF8);
    };
    return rgb_to_pixel({rounded(0), rounded(8), rounded(16)}, rgb555_mode);
}

void osd_draw_message(std::string_view text, int x, int y) {
    draw_as_set(message_font, transparent_message, text, x, y);
}

void osd_draw_fps(std::string_view text, int x, int y) {
    draw_as_set(fps_font, transparent_fps, text, x, y);
}
