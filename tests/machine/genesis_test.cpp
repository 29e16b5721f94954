// Starting and resetting the Genesis: the region, the checksum, the boot ROM, and programs of random bytes.
#include "machine/genesis.h"

#include "common/console.h"
#include "common/game.h"
#include "common/osd.h"
#include "machine/cartridge.h"
#include "machine/loader/loader.h"
#include "machine/region.h"
#include "machine/z80_bus.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/host.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

using namespace std::literals;

// Starts small built images on the emulated console and checks what the start, a reset and the
// closing of a game leave behind. Most tests patch an idle cartridge, set the globals that the
// start or the reset reads, and then look at the region flags, the memories or the bus. Settings
// such as the country order must therefore be in place before the call that uses them. The last
// two tests feed the machine random code and random bus accesses and pass if it comes through.
TEST(genesis, the_header_and_the_order_choose_the_region) {
    // In an order, 0 is the USA, 1 Japan and 2 Europe, the preferred one first. It decides where
    // the field allows several: "JUE " gives Europe when 2 leads and Japan when 1 does. A blank
    // field gives the USA even when 0 comes last.
    const struct {
        std::string_view field;
        std::array<int, 3> order;
        std::string_view message, title;
    } cases[] = {
        {"JUE ", {0, 1, 2}, "USA system (60 FPS)", "Genesis"},
        {"JUE ", {2, 0, 1}, "Europe system (50 FPS)", "MD"},
        {"jue ", {1, 2, 0}, "Japan system (60 FPS)", "MD"},
        {"E   ", {0, 1, 2}, "Europe system (50 FPS)", "MD"},
        {"EUR ", {0, 1, 2}, "Europe system (50 FPS)", "MD"},
        {"Japa", {0, 2, 1}, "Japan system (60 FPS)", "MD"},
        {"usa ", {2, 1, 0}, "USA system (60 FPS)", "Genesis"},
        {"   J", {0, 1, 2}, "Japan system (60 FPS)", "MD"},
        {"A   ", {0, 1, 2}, "Europe system (50 FPS)", "MD"},
        {"2   ", {0, 1, 2}, "Japan system (50 FPS)", "MD"},
        {"\0\1\0\0"sv, {0, 1, 2}, "Japan system (60 FPS)", "MD"},
        {"    ", {2, 1, 0}, "USA system (60 FPS)", "Genesis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Bytes image = idle_cartridge();
        put_bytes(image, 0x1F0, c.field);
        country_order = c.order;
        start_game_image(image);
        EXPECT_EQ(osd_text, c.message);
        EXPECT_EQ(test_host.system_name, c.title);
        // The expected flags are derived from the message. The two are independent: "Japan system
        // (50 FPS)" is PAL but not overseas.
        EXPECT_EQ(region_pal, c.message.ends_with("(50 FPS)"));
        EXPECT_EQ(region_overseas, !c.message.starts_with("Japan"));

        // The country command asks again while the game runs.
        md_detect_country();
        EXPECT_EQ(osd_text, c.message);
    }
}

TEST(genesis, a_country_order_must_name_each_country_once) {
    using Order = std::array<int, 3>;
    // A repeated country, a number above 2 and a negative one each make the whole order fall back
    // to 0, 1, 2; nothing of the given order is kept.
    for (const auto& [given, kept] : {std::pair<Order, Order>{{2, 0, 1}, {2, 0, 1}},
                                      {{1, 1, 2}, {0, 1, 2}},
                                      {{2, 1, 3}, {0, 1, 2}},
                                      {{-1, 2, 0}, {0, 1, 2}}}) {
        country_order = given;
        md_check_country_order();
        EXPECT_EQ(country_order, kept);
    }
}

TEST(genesis, a_reset_clears_the_memories_and_mends_the_checksum) {
    Bytes image = idle_cartridge();
    // Makes the sum of the words overflow 16 bits: 0x60FE + 0xF000 + 0x1234 is 0x16332, of which
    // the checksum keeps 0x6332. The 0x60FE is the idle program's word at 0x200.
    put_long(image, 0x7FFC, 0xF0001234);
    start_game_image(image);
    EXPECT_EQ(md_bus_read_word(0x18E), 0);

    // Both memories are filled with ones first, so that zeros afterwards can only come from the
    // reset.
    md_ram.fill(1);
    z80_ram.fill(1);
    emu_paused = true;
    auto_fix_checksum = 1;
    md_reset();
    EXPECT_EQ(md_bus_read_word(0x18E), (0x60FE + 0xF000 + 0x1234) & 0xFFFF);
    EXPECT_EQ(game_record.checksum, md_bus_read_word(0x18E));
    EXPECT_EQ(work_ram_long(0xFFFFFC) + z80_ram.back(), 0u);
    EXPECT_EQ(m68k_main_context.pc, 0x200u);
    EXPECT_FALSE(emu_paused);
}

TEST(genesis, the_crc_is_that_of_the_file) {
    // An odd length, so the CRC has to take in a last byte that has no partner in its 16-bit word.
    start_game_image(idle_cartridge(1025));
    // The trailer of `gzip` holds the CRC-32 and the length.
    const Path file = scratch_dir() / "game.gen";
    ASSERT_EQ(std::system(("gzip -k " + file.string()).c_str()), 0);
    const Bytes packed = read_bytes(file.string() + ".gz");
    EXPECT_EQ(rom_crc32(), load_le32(&packed[packed.size() - 8]));
    // Working out the CRC must leave the image as it was for the processor.
    EXPECT_EQ(md_bus_read_word(0x200), 0x60FE);
}

TEST(genesis, the_boot_rom_takes_over_when_a_game_closes) {
    intro_style = INTRO_BIOS;
    // The timing cartridge serves as the boot ROM because it counts its V-interrupts in work RAM,
    // which shows that it really runs.
    genesis_bios_path = built_rom("tests/timing.gen");
    start_game_image(idle_cartridge());
    rom_close();
    for (int frame = 0; frame < 3; frame++)
        md_frame_render();
    EXPECT_EQ(work_ram_word(0xFF0004), 3); // Its count of V-interrupts.
    EXPECT_FALSE(game_running() || current_game || region_overseas);

    // Without a boot ROM file the machine must still start and draw a frame, with zeros where the
    // previous ROM had its header.
    genesis_bios_path = scratch_dir() / "missing.bin";
    md_start_idle_bios();
    md_frame_render();
    EXPECT_EQ(md_bus_read_word(0x100), 0);
}

// These two check nothing themselves: they are for the sanitizers, and for loops without end.

TEST(genesis, survives_random_programs) {
    // A fixed seed gives the same programs on every run, so that a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 30; round++) {
        // The sizes run from 0x2000 to 0x201D, odd ones among them. The vectors set below point to
        // even addresses from 0x200 to 0x1DFE, which lie inside even the smallest image.
        Bytes image(0x2000 + round);
        // std::ref hands over the generator itself. A copy would leave its state behind, and the
        // vectors would repeat the draws that filled the image.
        std::ranges::generate(image, std::ref(random));
        // Every exception leads back into the image, so that the program goes on.
        for (uint32_t vector = 1; vector < 64; vector++)
            put_long(image, vector * 4, 0x200 + random() % 0xE00 * 2);
        start_game_image(image);

        std::ranges::generate(z80_ram, std::ref(random));
        // Gives the bus back to the Z80, so that its random program can run beside that of the
        // 68000.
        md_bus_write_word(0xA11100, 0);
        // The Z80's bank window takes turns over five areas, six rounds for each.
        z80_bank_base = std::array{0xA00000, 0xA10000, 0xC00000, 0x200000, 0xFF8000}[round % 5];
        run_frames(3);
    }
}

TEST(genesis, survives_random_accesses) {
    // First address and size. The first entry spans the whole 24-bit space; the small ones are
    // listed apart because a draw from 16 million addresses would hardly ever hit a register.
    constexpr std::pair<uint32_t, uint32_t> AREAS[] = {
        {0, 0x1000000},   {0xA00000, 0x10000}, {0xA10000, 0x20}, {0xA11100, 2}, {0xA11200, 2},
        {0xA130F0, 0x10}, {0x20FFF0, 0x20},    {0xC00000, 0x14}, {0xC00004, 4},
    };
    std::mt19937 random(2);
    start_game_image(idle_cartridge());
    for (int round = 0; round < 60; round++) {
        for (int access = 0; access < 300; access++) {
            const auto [first, size] = AREAS[random() % std::size(AREAS)];
            // The address may be odd, for word accesses too.
            const uint32_t address = first + random() % size;
            switch (random() % 4) {
            case 0: md_bus_read_byte(address); break;
            case 1: md_bus_read_word(address); break;
            case 2: md_bus_write_byte(address, uint8_t(random())); break;
            case 3: md_bus_write_word(address, uint16_t(random())); break;
            }
        }
        run_frames(1);
    }
}

} // namespace
