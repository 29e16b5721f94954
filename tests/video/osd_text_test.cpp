// On-screen text and the font file.
#include "common/folders.h"
#include "common/screen.h"
#include "support/folders.h"
#include "video/font_file.h"
#include "video/osd_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

uint16_t cell(int x, int line) {
    return screen_buffer[line * SCREEN_PITCH + x];
}

int drawn_cells() {
    return int(screen_buffer.size() - std::ranges::count(screen_buffer, 0));
}

// One small font named "Mine", whose 'A' has only its lower left and its upper right dot.
Bytes handmade_font_file() {
    // The file starts with its mark, the number of fonts and the name. The glyphs follow at 56,
    // the offset stored in byte 44, with 4 bytes for each of 128 characters.
    Bytes file = {'Q', 'M', 'X', 0, 1, 0, 0, 0, 'M', 'i', 'n', 'e'};
    file.resize(56 + 512);
    file[40] = 3;
    file[44] = 56;
    // A glyph has 8 rows of 4 dots, from the bottom up. Bit 3 is the left dot of the lowest row
    // and bit 28 the right dot of the highest.
    store_le32(&file[56 + 4 * 'A'], 0x10000008);
    return file;
}

void load_font_file(ByteView file) {
    program_dir = write_scratch_file("font.bin", file).parent_path();
    // The file says "Mine": names match whatever their case. Folder and name must be set before
    // the fonts are loaded.
    font3_name = "MINE";
    config_load_fonts();
}

} // namespace

TEST(OsdText, DrawsALoadedFontUpwardsAndStopsAtTheEdges) {
    load_font_file(handmade_font_file());
    // From 233 the top row would be at 240, one above the screen, so nothing is drawn.
    osd_text_small("A", 7, 10, 233);
    EXPECT_EQ(drawn_cells(), 0);

    osd_text_small("AAA", 7, 324, 232);
    // Two letters of two dots each. The third, which would start at 332, is left out whole.
    EXPECT_EQ(drawn_cells(), 4);
    EXPECT_EQ(cell(324, 7), 7);
    EXPECT_EQ(cell(331, 0), 7);
}

TEST(OsdText, BlendsBorderThenBody) {
    rgb555_mode = false;
    // The first plane sets dots 0 and 1, the second dots 1 and 2. Dot 1 is therefore blended
    // twice: 0x7BCF is halved to 0x39C7 before 0x000F is added.
    osd_font1_glyphs[0] = 0xC0;
    osd_font1_glyphs[GLYPH_PLANE_SIZE] = 0x60;
    osd_text_font1_blend("\xC1", 0xFFFF'001F, 8, 0);
    EXPECT_EQ(cell(8, 239), 0x7BCF);
    EXPECT_EQ(cell(9, 239), 0x39C7 + 0x000F);
    EXPECT_EQ(cell(10, 239), 0x000F);
}

TEST(OsdText, SettingsColorsAreRounded) {
    EXPECT_EQ(video_rgb_to_pixel(0xFFFFFF), 0x7FFF);
    // Scaled by 31 / 255, 4 gives 0.49 and falls to 0, while 5 gives 0.61 and rises to 1.
    EXPECT_EQ(video_rgb_to_pixel(0x040000), 0);
    EXPECT_EQ(video_rgb_to_pixel(0x050000), 1);
    rgb555_mode = false;
    EXPECT_EQ(video_rgb_to_pixel(0xFFFFFF), 0xFFDF);
}

TEST(FontFile, DamageChangesNothing) {
    const auto built_in = osd_small_font_glyphs;
    const Bytes good = handmade_font_file();
    load_font_file(ByteView(good).first(good.size() - 1));
    load_font_file({});
    // These bytes lie in the mark, the font count and the glyph offset. An offset of 255, for one,
    // would put the glyphs past the file's end.
    for (const int offset : {3, 4, 7, 44, 47}) {
        Bytes file = good;
        file[offset] = 0xFF;
        load_font_file(file);
    }
    EXPECT_EQ(osd_small_font_glyphs, built_in);
}

TEST(FontFile, WritesTheStatedLayout) {
    EXPECT_EQ(font_file_build(font_file_parse(handmade_font_file())), handmade_font_file());
}
