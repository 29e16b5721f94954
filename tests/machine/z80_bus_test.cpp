// The Z80 in the Genesis: its time, the 68000's control of it, and its window.
#include "probe.h"

#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "support/console.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t Z80_SPACE = 0xA00000;
constexpr uint32_t BUS_REQUEST = 0xA11100;
constexpr uint32_t RESET = 0xA11200;

// As in roms/machine/z80_counter.s.
constexpr int ROUND_CYCLES = 32;
constexpr int INTERRUPT_CYCLES = 53;

// The counter program keeps its counts in the Z80's RAM, low byte first, and goes on counting as
// long as it has the bus.
int rounds() {
    return load_le16(&z80_ram[0x1000]);
}

int interrupts() {
    return load_le16(&z80_ram[0x1002]);
}

// Leaves the bus with the 68000.
void upload(std::string_view program) {
    start_game_image(probe_cartridge());
    // The 68000 can write to the Z80's RAM only while it holds the bus and the reset is released.
    std::vector<ProbeStep> script = {write_word(BUS_REQUEST, 0x100), write_word(RESET, 0x100)};
    uint32_t address = Z80_SPACE;
    for (const uint8_t byte : read_bytes(built_rom(program)))
        script.push_back(write_byte(address++, byte));
    // The reset pulse sends the Z80 back to address 0, where the new program begins. It does not
    // start there until a test gives the bus back.
    script.insert(script.end(), {write_word(RESET, 0), write_word(RESET, 0x100)});
    probe(script);
}

TEST(z80_bus, gets_its_cycles_and_an_interrupt_in_every_frame) {
    upload("tests/z80_counter.bin");
    probe({write_word(BUS_REQUEST, 0)});
    // The Z80 has been running since the release, so the counts are taken as differences.
    const int first_round = rounds(), first_interrupt = interrupts();
    run_frames(10);
    EXPECT_EQ(interrupts() - first_interrupt, 10);
    // A frame's last instruction may run over its end.
    EXPECT_NEAR((rounds() - first_round) * ROUND_CYCLES / 10.0, 262 * 228 - INTERRUPT_CYCLES + 7, 11);
}

TEST(z80_bus, runs_exactly_from_release_to_request) {
    upload("tests/z80_counter.bin");
    // Lets the program get past its start, so that the measured runs below consist of rounds only.
    probe({write_word(BUS_REQUEST, 0), wait_lines(2), write_word(BUS_REQUEST, 0x100)});

    // By the manual, a round of the probe's script takes 74 cycles beside its access.
    constexpr int PROBE_CYCLES = 8 + 74 + (2 * 488 / 10 * 10 + 14) + 74;
    // The delays move the release to different moments, which must not change how long the Z80
    // runs. The 50 lines after the request must not add a round either.
    for (const int delay : {3, 17, 40}) {
        const int before = rounds();
        probe({{ProbeStep::WAIT, 0, uint16_t(delay)},
               write_word(BUS_REQUEST, 0),
               wait_lines(2),
               write_word(BUS_REQUEST, 0x100),
               wait_lines(50)});
        // One interrupt has been waiting.
        EXPECT_NEAR((rounds() - before) * ROUND_CYCLES, PROBE_CYCLES * 7 / 15 - INTERRUPT_CYCLES, 40);
    }
}

TEST(z80_bus, never_runs_in_reset_or_when_switched_off) {
    const std::vector<ProbeStep> release_and_request = {write_word(BUS_REQUEST, 0), wait_lines(3),
                                                        write_word(BUS_REQUEST, 0x100)};
    upload("tests/z80_counter.bin");
    probe({write_word(RESET, 0)});
    // The Z80 has the bus for three lines, but the reset holds it at address 0.
    probe(release_and_request);
    EXPECT_EQ(z80_get_pc(z80_context), 0);

    // The reset is released next, so that only the missing flag can keep the Z80 from running.
    z80_state &= ~Z80_STATE_ENABLED;
    probe({write_word(RESET, 0x100)});
    probe(release_and_request);
    EXPECT_EQ(z80_get_pc(z80_context), 0);
}

TEST(z80_bus, the_window_reaches_the_68000s_memory_and_registers) {
    upload("tests/z80_window.bin");
    probe({write_word(0xFF8100, 0xFF12), write_word(BUS_REQUEST, 0), wait_lines(20),
           expect_word(0xFF8102, 0x0013), expect_byte(BUS_REQUEST, 0x80)});
    EXPECT_EQ(text_of(std::span(z80_ram).subspan(0x1000, 4)), "SEGA");
    // The program's last bank, 32 KB from 0xA10000, which contains the bus request register.
    EXPECT_EQ(z80_bank_base, 0xA10000u);
}

TEST(z80_bus, the_68000_reaches_the_bank_register_and_the_fm_chip) {
    start_game_image(probe_cartridge());
    // 0xA05FFC and 0xA05FFD reach the same FM ports as 0xA04000 and 0xA04001. The value 0x0A
    // starts timer B and lets it set its flag, which is bit 1 of the status and shows within the
    // 20 lines. The Z80's reset line also resets the chip, so the flag is gone afterwards.
    probe({
        write_byte(0xA06000, 0),
        write_byte(0xA06100, 0),
        write_word(0xA060FE, 1),
        write_byte(0xA04000, 0x26),
        write_byte(0xA04001, 0xFF), // Timer B, as short as it can be.
        write_byte(0xA05FFC, 0x27),
        expect_byte(0xA04000, 0),
        write_byte(0xA05FFD, 0x0A),
        wait_lines(20),
        expect_byte(0xA04002, 0x02),
        write_byte(RESET, 0),
        write_byte(RESET, 1),
        expect_byte(0xA04000, 0),
    });
    // Each write shifts bit 0 of its value in at the top of nine bits. A 0 and then a 1 on top of
    // ones give 1 0111 1111, and 0x17F times 0x8000 is 0xBF8000. The write to 0xA06100 is past the
    // register and does not count.
    EXPECT_EQ(z80_bank_base, 0xBF8000u);
}

} // namespace
