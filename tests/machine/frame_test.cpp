// The frame: how much time the 68000 gets, and on which lines its interrupts come.
#include "common/console.h"
#include "common/hooks.h"
#include "common/screen.h"
#include "machine/genesis.h"
#include "machine/region.h"
#include "support/console.h"
#include "support/folders.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// As in roms/machine/timing.s.
constexpr uint32_t SETTINGS = 0x200;
// Results that the cartridge leaves in work RAM: ROUNDS is a long, VINTS and HINT_LINES_END are
// words, the two grants are bytes.
constexpr uint32_t ROUNDS = 0xFF0000;
constexpr uint32_t VINTS = 0xFF0004;
constexpr uint32_t HINT_LINES_END = 0xFF0006;
constexpr uint32_t GRANT_AT_ONCE = 0xFF0008;
constexpr uint32_t GRANT_LATER = 0xFF0009;
// The list that starts here has one byte for each H-interrupt, the line it came on. HINT_LINES_END
// holds the address after its last entry as a word, so the start is given without its upper half
// as well.
constexpr uint32_t HINT_LINES = 0x0100;
constexpr int ROUND_CYCLES = 18;
constexpr int HINT_CYCLES = 116;
constexpr int VINT_CYCLES = 174;

// The counter's value counts from the frame after the one in which it is written.
void start_timing(Country chosen, uint8_t hint_counter, bool v30 = false) {
    Bytes image = read_bytes(built_rom("tests/timing.gen"));
    // The settings are patched into the image before it starts, in the low bytes of two big-endian
    // words.
    image[SETTINGS + 1] |= v30 ? 0x08 : 0;
    image[SETTINGS + 3] = hint_counter;
    country = chosen;
    start_game_image(image);
    run_frames(3);
}

TEST(frame, cycles_and_interrupts_by_region) {
    // The expected hints are the visible lines plus one, divided by the counter plus one and
    // rounded down. With 224 lines a counter of 15 gives 225 / 16 = 14, 224 gives one and 225
    // gives none. V30 adds lines only at 50 Hz, where 241 / 16 = 15.
    const struct {
        Country country;
        bool v30;
        uint8_t hint_counter;
        int cycles, hints;
    } cases[] = {
        {COUNTRY_USA, false, 255, 262 * 488, 0},      {COUNTRY_USA, false, 0, 262 * 488, 225},
        {COUNTRY_JAPAN, true, 15, 262 * 488, 14},     {COUNTRY_USA, false, 224, 262 * 488, 1},
        {COUNTRY_USA, false, 225, 262 * 488, 0},      {COUNTRY_EUROPE, false, 15, 312 * 487, 14},
        {COUNTRY_JAPAN_PAL, true, 15, 312 * 487, 15}, {COUNTRY_EUROPE, true, 0, 312 * 487, 241},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        start_timing(c.country, c.hint_counter, c.v30);
        // Read after the three frames of start_timing, so that the difference covers just the ten
        // frames below, five drawn and five skipped.
        const uint32_t rounds = work_ram_long(ROUNDS);
        run_frames(5);
        for (int i = 0; i < 5; i++)
            frame_skip_fn();

        // 3 + 5 + 5 frames: a skipped frame must have its V-interrupt too.
        EXPECT_EQ(work_ram_word(VINTS), 13);
        EXPECT_EQ(work_ram_word(HINT_LINES_END), HINT_LINES + c.hints);
        // A frame's last instruction may run over its end.
        EXPECT_NEAR((work_ram_long(ROUNDS) - rounds) * ROUND_CYCLES / 10.0,
                    c.cycles - VINT_CYCLES - c.hints * HINT_CYCLES + 4, 7);
    }
}

TEST(frame, raster_bands_begin_on_the_line_after_their_interrupt) {
    constexpr int BAND = 32;
    start_timing(COUNTRY_USA, BAND - 1);
    for (int band = 0; band < 7; band++)
        EXPECT_EQ(work_ram_byte(HINT_LINES + band), band * BAND + BAND - 1);

    const auto red = [](int line) { return pixel_to_rgb(*screen_line(line), rgb555_mode).red; };
    EXPECT_EQ(red(0), 0);
    for (int line = 1; line < 224; line++) {
        if (line % BAND == 0)
            EXPECT_GT(red(line), red(line - 1)) << line;
        else
            EXPECT_EQ(red(line), red(line - 1)) << line;
    }

    // Drawn again without the processor, the picture has the one colour that the V-interrupt has left.
    md_render_all_lines();
    EXPECT_EQ(red(223), 0);
}

TEST(frame, a_skipped_frame_draws_nothing_but_applies_the_codes) {
    // Static, so that the lambda can count without a capture.
    static int applied = 0;
    start_timing(COUNTRY_USA, 31);
    save_data_hooks.cheat_apply_codes = [] { applied++; };
    // A marker in every pixel: a single pixel drawn over with another value lowers the count
    // below.
    screen_buffer.fill(0x1234);
    frame_skip_fn();
    EXPECT_EQ(std::ranges::count(screen_buffer, 0x1234), std::ssize(screen_buffer));
    EXPECT_EQ(applied, 1);
}

TEST(frame, the_z80s_bus_is_granted_after_sixteen_cycles) {
    start_timing(COUNTRY_USA, 255);
    // The two readings differ in the lowest bit alone, which is set right after the request and
    // clear once the bus is granted.
    EXPECT_EQ(work_ram_byte(GRANT_AT_ONCE), 0x81);
    EXPECT_EQ(work_ram_byte(GRANT_LATER), 0x80);
}

} // namespace
