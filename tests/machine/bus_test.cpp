// The main bus as a cartridge sees it: ROM and its banks, SRAM, the I/O area and the video chip's ports.
#include "probe.h"

#include "common/console.h"
#include "common/game.h"
#include "machine/cartridge.h"
#include "machine/genesis.h"
#include "machine/region.h"
#include "support/cd.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/s32x.h"

#include <gtest/gtest.h>

namespace {

// Checks what reads and writes on the main bus do, area by area. Most tests start a cartridge
// image and pass `probe` a script of writes and expected reads, whose order matters because later
// steps rely on what earlier ones left behind. Direct `md_bus_` calls cover addresses such as odd
// words. Header fields, country and BIOS are set before the game starts, since the start is when
// they take effect.
constexpr uint32_t CHUNK = 0x80000;
constexpr uint32_t MARK = 0x4000;
constexpr uint32_t SRAM_CONTROL = 0xA130F1;

// Chunk n holds the word 0xC0nn at MARK.
Bytes marked_cartridge(uint32_t chunks) {
    Bytes image = probe_cartridge(chunks * CHUNK);
    for (uint32_t chunk = 0; chunk < chunks; chunk++)
        store_be16(&image[chunk * CHUNK + MARK], uint16_t(0xC000 | chunk));
    return image;
}

void start_with_sram(uint32_t start, uint32_t end, char flags = '\xF8') {
    Bytes image = probe_cartridge();
    // The header must be complete before the image is started: the marker with its flags, then the
    // first and last address of the SRAM.
    put_bytes(image, 0x1B0, std::string("RA") + flags);
    put_long(image, 0x1B4, start);
    put_long(image, 0x1B8, end);
    start_game_image(image);
}

TEST(bus, rom_fills_the_map_around_the_ports) {
    start_game_image(marked_cartridge(26));
    std::vector<ProbeStep> script;
    for (uint32_t slot = 0; slot < 28; slot++) {
        // Slot 20 begins at 0xA00000, the I/O area, and slot 24 at 0xC00000, the video ports. ROM
        // does not show there.
        if (slot == 20 || slot == 24) continue;
        // The ROM runs on without a gap around the skipped slots: slot 21 shows chunk 20, and slot
        // 27 shows chunk 25, the last of the 26.
        const auto chunk = uint8_t(slot - (slot > 20) - (slot > 24));
        // A write to ROM must leave no trace, so the mark is expected unchanged right after it.
        script.push_back(write_word(slot * CHUNK + MARK, 0x1234));
        script.push_back(expect_word(slot * CHUNK + MARK, 0xC000 | chunk));
        script.push_back(expect_byte(slot * CHUNK + MARK + 1, chunk));
        EXPECT_EQ(md_bus_read_byte(slot * CHUNK + MARK + 1), chunk);
        // A word read at an odd address ignores the lowest bit and gives the whole mark.
        EXPECT_EQ(md_bus_read_word(slot * CHUNK + MARK + 1), 0xC000 | chunk);
    }
    probe(script);
}

TEST(bus, work_ram_repeats_and_wraps_an_odd_word) {
    start_game_image(probe_cartridge());
    probe({write_word(0xE08000, 0x1234), expect_byte(0xFF8000, 0x12), expect_byte(0xF38001, 0x34)});
    // The top byte of the address and its lowest bit are dropped, which makes this 0xFFFFFE, the
    // same RAM as 0xE0FFFE.
    md_bus_write_word(0xFFFFFFFF, 0xBEEF);
    EXPECT_EQ(md_bus_read_word(0xE0FFFE), 0xBEEF);
}

TEST(bus, bank_registers_move_reads_until_a_reset) {
    start_game_image(marked_cartridge(10));
    // The register for slot n is at 0xA130F1 + 2n, and the even address below it works too. 0x29
    // keeps its low five bits and selects chunk 9. Bank 0x1F begins at 0xF80000, which is work
    // RAM, so slot 5 shows there what was written at 0xFF9000. Slot 0 has no bank register and
    // stays where it is.
    probe({
        write_byte(0xA130F3, 5),
        expect_word(1 * CHUNK + MARK, 0xC005),
        write_byte(0xA130FE, 0x29),
        expect_word(7 * CHUNK + MARK, 0xC009), // Only five bits count.
        write_word(0xA130F4, 0x0803),
        expect_byte(2 * CHUNK + MARK + 1, 8), // A word's high byte counts.
        write_byte(0xA130F9, 1),
        expect_word(4 * CHUNK + MARK, 0xC001),
        write_byte(0xA130F7, 4),
        expect_word(3 * CHUNK + MARK, 0xC004),
        write_word(0xFF9000, 0x4321),
        write_byte(0xA130FB, 0x1F),
        expect_word(5 * CHUNK + 0x9000, 0x4321),
        write_byte(0xA130F0, 6),
        expect_word(MARK, 0xC000),
    });
    md_reset();
    probe({expect_word(1 * CHUNK + MARK, 0xC001), expect_word(5 * CHUNK + MARK, 0xC005)});
}

TEST(bus, a_long_cartridge_switches_between_rom_and_sram) {
    // This is 0x204000, where the fifth chunk of ROM and the SRAM compete for the same addresses.
    constexpr uint32_t PLACE = 4 * CHUNK + MARK;
    start_game_image(marked_cartridge(5));
    // Control value 1 brings in the SRAM, 3 keeps it readable but refuses writes, and 0 returns to
    // ROM. A word written one address lower counts by its low byte. The final byte write changes
    // half a word, from 0xABCD to 0xABEF.
    probe({
        write_word(PLACE, 0x1111),
        expect_word(PLACE, 0xC004),
        write_byte(SRAM_CONTROL, 1),
        write_word(PLACE, 0xABCD),
        expect_byte(PLACE, 0xAB),
        write_byte(SRAM_CONTROL, 3),
        write_word(PLACE, 0x2222),
        write_byte(PLACE, 0x22),
        expect_word(PLACE, 0xABCD),
        write_byte(SRAM_CONTROL, 0),
        expect_word(PLACE, 0xC004),
        write_word(SRAM_CONTROL - 1, 1),
        write_byte(PLACE + 1, 0xEF),
        expect_word(PLACE, 0xABEF),
    });
    EXPECT_EQ(load_be16(&sram_buffer[MARK]), 0xABEF);

    // A reset selects ROM again but keeps what the SRAM holds.
    md_reset();
    probe({expect_word(PLACE, 0xC004), write_byte(SRAM_CONTROL, 1), expect_word(PLACE, 0xABEF)});
}

TEST(bus, the_header_sets_the_sram_window_within_the_buffer) {
    // A valid window is widened to whole words: a start of 0x200001 becomes 0x200000, and an end
    // of 0x203FFE becomes 0x203FFF. An end before the start, or a span over 64 KB such as 0x200001
    // to 0x210000, is replaced by 64 KB. The start of 0xFFFFFFFF shows that even then the window
    // must lie within the bus.
    const struct {
        uint32_t start, end;
        char flags;
        uint32_t window_start, window_end;
    } cases[] = {
        {0x200001, 0x203FFF, '\xF8', 0x200000, 0x203FFF},
        {0x200000, 0x203FFE, '\xE0', 0x200000, 0x203FFF},
        {0x300001, 0x3003FF, '\xF8', 0x300000, 0x3003FF},
        {0x300001, 0x3003FF, '\xB8', 0x200000, 0x20FFFF}, // No battery.
        {0x200001, 0x100000, '\xF8', 0x200000, 0x20FFFF},
        {0x200001, 0x210000, '\xF8', 0x200000, 0x20FFFF},
        {0x200001, 0x80200000, '\xF8', 0x200000, 0x20FFFF},
        {0xFFFFFFFF, 0xFFFFFFFF, '\xF8', 0xF80000, 0xF8FFFF},
    };
    for (const auto& c : cases) {
        start_with_sram(c.start, c.end, c.flags);
        EXPECT_EQ(sram_start, c.window_start) << std::hex << c.start << '-' << c.end;
        EXPECT_EQ(sram_end, c.window_end) << std::hex << c.start << '-' << c.end;
    }
}

TEST(bus, sram_answers_only_inside_its_window) {
    start_with_sram(0x200001, 0x2003FF);
    // 0x2003FE is the last word inside. The next one reads as 0, and the buffer behind it must
    // stay untouched as well.
    probe({write_word(0x2003FE, 0x1234), write_word(0x200400, 0x5678), expect_word(0x2003FE, 0x1234),
           expect_word(0x200400, 0)});
    EXPECT_EQ(sram_buffer[0x400], 0);

    start_with_sram(0x200001, 0x200001);
    probe({write_word(0x200000, 0x1234), expect_word(0x200000, 0), expect_byte(0x200001, 0)});

    start_with_sram(0x300001, 0x3003FF);
    probe({write_byte(0x300011, 0x77), expect_byte(0x300011, 0)});
    // The buffer counts from the start of the window: 0x300011 less 0x300000 is 0x11.
    EXPECT_EQ(sram_buffer[0x11], 0x77);
}

TEST(bus, io_registers) {
    country = COUNTRY_EUROPE;
    start_game_image(probe_cartridge());
    // Most of these registers sit at odd addresses, and a byte read at the even address below
    // gives the same value. A word written to 0xA10008 keeps both halves, so a later byte at
    // 0xA10009 changes 0x1234 to 0x1240. The low byte of the bus request differs from one read to
    // the next.
    probe({
        expect_byte(0xA10000, 0xE0),
        expect_byte(0xA10001, 0xE0),
        expect_word(0xA10000, 0x00E0),
        expect_byte(0xA10007, 0xFF),
        expect_word(0xA10006, 0xFF00),
        expect_byte(0xA1000F, 0),
        write_word(0xA10008, 0x1234),
        write_byte(0xA10009, 0x40),
        expect_word(0xA10008, 0x1240),
        write_byte(0xA1000B, 0x7F),
        expect_byte(0xA1000A, 0x7F),
        expect_byte(0xA10011, 0),
        expect_word(0xA11100, 0x80FF),
        expect_word(0xA11100, 0x8000),
        expect_byte(0xA11101, 0),
    });
    md_reset();
    probe({expect_word(0xA10008, 0), expect_word(0xA1000A, 0)});
}

// Bit 5 is set while nothing is plugged into the expansion port, and clear on a console with the CD unit.
TEST(bus, the_version_register_tells_whether_the_cd_unit_is_there) {
    country = COUNTRY_USA;
    start_game_image(probe_cartridge());
    probe({expect_byte(0xA10001, 0xA0)});

    // The BIOS has to be known before the disc starts, since the CD unit runs from it.
    set_cd_bios(write_scratch_file("bios.bin", probe_cartridge(0x20000)));
    start_game_image(make_iso(40), "disc.iso");
    probe({expect_byte(0xA10001, 0x80), expect_word(0xA10000, 0x0080)});

    start_idle_32x();
    EXPECT_EQ(md_bus_read_byte(0xA10001), 0xA0);
}

// A movie or a peer replays a game from its start: the floating bits must start alike each time.
TEST(bus, the_floating_bits_of_the_bus_request_start_over_with_each_game_and_reset) {
    const std::vector<ProbeStep> two_reads = {expect_word(0xA11100, 0x80FF), expect_word(0xA11100, 0x8000)};
    start_game_image(probe_cartridge());
    // One read leaves the pattern halfway. If the next start did not rewind it, the following read
    // would give 0x8000.
    probe({expect_word(0xA11100, 0x80FF)});
    start_game_image(probe_cartridge());
    probe(two_reads);
    // Again an odd number of reads, so that the reset too has something to rewind.
    probe({expect_word(0xA11100, 0x80FF)});
    md_reset();
    probe(two_reads);
}

TEST(bus, z80_memory_needs_the_bus_and_no_reset) {
    start_game_image(probe_cartridge());
    // The byte at 0xA00100 shows again at 0xA02100 and 0xA08100. During a reset, or while the Z80
    // has the bus, writes are lost and reads give 0. HALT goes to address 0 before the bus is
    // handed back, so that the Z80 stops there instead of running through the memory under test.
    probe({
        write_word(0xA00100, 0x1234),
        expect_word(0xA00100, 0x0034),
        expect_byte(0xA00101, 0),
        expect_byte(0xA02100, 0x34),
        expect_byte(0xA08100, 0x34),
        write_word(0xA11200, 0),
        write_byte(0xA00100, 0x55),
        expect_byte(0xA00100, 0),
        write_word(0xA11200, 0x100),
        expect_byte(0xA00100, 0x34),
        write_byte(0xA00000, 0x76), // HALT
        write_word(0xA11100, 0),
        expect_byte(0xA11100, 0x81),
        write_byte(0xA00100, 0x55),
        expect_byte(0xA00100, 0),
        write_word(0xA11100, 0x100),
        expect_byte(0xA11100, 0x80),
        expect_byte(0xA00100, 0x34),
    });
}

TEST(bus, video_ports_take_only_their_own_sizes) {
    start_game_image(probe_cartridge());
    // The first command sets a step of 2 and the next two words a write address of 0. The byte
    // 0x56 is stored doubled, as 0x5656, while the byte to the control port and the word to
    // 0xC00008 change nothing. On reading, the byte read gives 0 and does not move the address, so
    // the word after it still finds 0x1234.
    probe({
        write_word(0xC00004, 0x8F02),
        write_word(0xC00004, 0x4000),
        write_word(0xC00006, 0x0000),
        write_word(0xC00002, 0x1234),
        write_byte(0xC00004, 0x80),
        write_byte(0xC00001, 0x56),
        write_word(0xC00008, 0x7777),
        write_word(0xC00004, 0x0000),
        write_word(0xC00004, 0x0000),
        expect_byte(0xC00000, 0),
        expect_word(0xC00000, 0x1234),
        expect_word(0xC00002, 0x5656),
        expect_word(0xC00000, 0),
        expect_byte(0xC00004, 0x02),
        expect_byte(0xC00006, 0xFD),
    });
}

// The cartridge leaves a command half written and reads the status, as games do before they set up an
// address.
TEST(bus, a_status_read_ends_a_half_written_command) {
    start_game_image(read_bytes(built_rom("tests/vdp_resync.gen")));
    run_frames(1);
    // The cartridge leaves its result in work RAM, and one frame must be enough for it to get
    // there.
    EXPECT_EQ(work_ram_word(0xFF0000), 0x1234);
}

} // namespace
