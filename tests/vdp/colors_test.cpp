// The colour tables under each of the user's settings, and the palette that is made from them.
#include "chip.h"
#include "common/console.h"

#include <climits>

namespace {

using vdp_colors = VdpTest;

// Builds the colour tables under one setting after another and compares entries with colours
// worked out by hand. Colours are written here as levels from 0 to 63, and RGB565 keeps only five
// bits of red and blue, so those two are halved. The fixture has already built the tables with the
// usual settings, so a test that changes one must build them again before it looks.
constexpr uint16_t rgb565(int red, int green, int blue) {
    return uint16_t(red / 2 << 11 | green << 5 | blue / 2);
}

TEST_F(vdp_colors, the_eight_levels_span_the_whole_range) {
    const int levels[] = {0, 9, 18, 27, 36, 46, 55, 63};
    for (int nibble = 0; nibble < 16; ++nibble) {
        // The lowest bit of a nibble does not count: 6 and 7 both give level 27.
        const int level = levels[nibble / 2];
        EXPECT_EQ(vdp_color_table[nibble], rgb565(level, 0, 0));
        EXPECT_EQ(vdp_color_table[nibble << 4], rgb565(0, level, 0));
        EXPECT_EQ(vdp_color_table[nibble << 8], rgb565(0, 0, level));
    }
}

TEST_F(vdp_colors, each_setting_acts_on_both_tables) {
    struct Case {
        int* setting;
        int value;
        uint16_t cram, direct;
    };
    // Unchanged, the CRAM colour is (63, 36, 9) and the 32X's is (62, 32, 8).
    const Case cases[] = {
        {&brightness, 100, rgb565(63, 36, 9), rgb565(62, 32, 8)},
        {&brightness, 0, rgb565(32, 4, 0), rgb565(30, 0, 0)},
        {&brightness, INT_MIN, 0, 0},
        {&contrast, 200, rgb565(63, 63, 18), rgb565(63, 63, 16)},
        {&contrast, INT_MAX, 0xFFFF, 0xFFFF},
        {&red_max, 128, rgb565(32, 36, 9), rgb565(62, 32, 8)},
        {&green_max, INT_MAX, rgb565(63, 63, 9), rgb565(62, 32, 8)},
        {&blue_max, -5, rgb565(63, 36, 0), rgb565(62, 32, 8)},
        {&greyscale, 1, rgb565(39, 39, 39), rgb565(36, 36, 36)},
        {&invert_colors, 1, rgb565(0, 27, 54), rgb565(1, 31, 55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // The usual value goes back at the end of the round, so that each case changes one setting
        // alone.
        const int usual = std::exchange(*c.setting, c.value);
        vdp_build_color_tables();
        // The nibbles are blue 2, green 8 and red 14, the levels 1, 4 and 7 of eight: 9, 36 and
        // 63.
        EXPECT_EQ(vdp_color_table[0x28E], c.cram);
        // Five-bit parts count double: red 31, green 16 and blue 4 make (62, 32, 8). The top bit,
        // set in the next check, changes nothing.
        EXPECT_EQ(direct_color_table[4 << 10 | 16 << 5 | 31], c.direct);
        EXPECT_EQ(direct_color_table[0x8000 | 4 << 10 | 16 << 5 | 31], c.direct);
        *c.setting = usual;
    }
}

TEST_F(vdp_colors, a_change_during_a_master_system_game_reaches_every_table) {
    // Static, because the listener captures nothing and could not reach a local variable.
    static uint16_t white_seen;
    vdp_color_listener = [] { white_seen = vdp_color_table[0xEEE]; };
    sms_started = true;
    rgb555_mode = true;
    vdp_build_color_tables();
    EXPECT_EQ(white_seen, 0x7FFF);
    EXPECT_EQ(direct_color_table[0x001F], 0x7C00);
}

TEST_F(vdp_colors, the_palette_has_the_background_first_and_three_more_quarters_for_shadows) {
    // Byte address 0x42 is colour 0x21, which register 7 selects as the background below.
    write_words(WRITE_CRAM, 0x42, {0xF00E});
    set_registers({{7, 0xE1}, {12, 0x08}});
    for (const bool rgb555 : {false, true}) {
        rgb555_mode = rgb555;
        vdp_build_color_tables();
        vdp_update_palette();
        // The quarters are normal, halved, halved plus half the range, and normal again. For red
        // 31 in RGB565 that is 31, 15, 15 + 15 = 30 and 31; green and blue rise from 0 to 31 and
        // 15 in the third, which makes 0xF3EF.
        const Words expected =
            rgb555 ? Words{0x7C00, 0x3C00, 0x79EF, 0x7C00} : Words{0xF800, 0x7800, 0xF3EF, 0xF800};
        for (const int index : {0, 0x21})
            EXPECT_EQ((Words{vdp_palette[index], vdp_palette[index + 64], vdp_palette[index + 128],
                             vdp_palette[index + 192]}),
                      expected);
    }
}

} // namespace
