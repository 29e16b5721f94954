// The 32X's registers and memories from both sides, with the test in the place of the programs.
// The 68000 idles and both SH-2s wait in their boot ROMs.
#include "common/screen.h"
#include "machine/bus.h"
#include "s32x/framebuffer.h"
#include "s32x/memory.h"
#include "s32x/pwm.h"
#include "s32x/s32x.h"
#include "s32x/system.h"
#include "support/console.h"
#include "support/s32x.h"
#include "vdp/colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Drives the 32X's registers, video memory and SDRAM directly, with md_bus calls as the 68000 and
// sh2 calls as either SH-2, and checks what the other side or the emulator's state shows. The
// fixture starts an idle 32X for each test, so a test relies only on what it has set itself. Where
// real instructions matter, run_master and count_interrupts put a few into the SDRAM and run the
// master on them. Ownership of the video side comes before video accesses, and effects tied to
// time need run_frames.
constexpr uint32_t M68K = 0xA15100, M68K_VDP = 0xA15180, M68K_PALETTE = 0xA15200, M68K_BUFFER = 0x840000;
constexpr uint32_t SH2 = 0x20004000, SH2_VDP = 0x20004100, SH2_PALETTE = 0x20004200, SH2_BUFFER = 0x24000000;
// Writes at this distance above the frame buffer reach the same memory but leave a byte alone
// where the new one is zero.
constexpr uint32_t SDRAM = 0x06000000, OVERWRITE = 0x20000;

struct S32xRegisters : testing::Test {
    Sh2Context& master = sh2_master_context;
    Sh2Context& slave = sh2_slave_context;

    S32xRegisters() { start_idle_32x(); }

    static uint32_t m68k_long(uint32_t address) {
        return uint32_t(md_bus_read_word(address)) << 16 | md_bus_read_word(address + 2);
    }

    // Sets up DMA channel 0 to carry words from the FIFO to the SDRAM, one for each request. The
    // control word comes last because it starts the channel, and the addresses and the count must
    // be in place by then.
    void await_words(uint32_t count) {
        for (const auto& [reg, value] :
             {std::pair{0xB0u, 1u}, {0x80, SH2 + 0x12}, {0x84, SDRAM}, {0x88, count}, {0x8C, 0x4401}})
            sh2_write_long(master, 0xFFFFFF00 + reg, value);
    }

    // Runs the master on the code, which finds `address` in R1 and `value` in R0.
    void run_master(const std::vector<uint16_t>& code, uint32_t address, uint32_t value, uint32_t cycles) {
        for (uint32_t i = 0; i < code.size(); i++)
            sh2_write_word(master, SDRAM + i * 2, code[i]);
        // The reset clears the registers, so the program counter, R0 and R1 are set after it.
        // SH2_PC_LEAD is added because the stored counter runs ahead of the instruction.
        sh2_reset(master, false);
        sh2_set_pc(master, SDRAM + SH2_PC_LEAD);
        master.r = {value, address};
        sh2_execute(master, cycles);
    }

    // The interrupts that the master takes in a frame, with a handler that only counts them.
    uint32_t count_interrupts(uint8_t mask) {
        constexpr uint32_t HANDLER = SDRAM + 0x400, IDLE = HANDLER + 4;
        // These are the vectors that interrupts use by their level, two levels to a vector. One
        // handler serves them all, as only the number of interrupts matters.
        for (uint32_t vector = 64; vector < 72; vector++)
            sh2_write_long(master, SDRAM + vector * 4, HANDLER);
        sh2_write_long(master, HANDLER, 0x002B7001); // rte; add #1,r0
        sh2_write_long(master, IDLE, 0xAFFE0009);    // bra .; nop
        // The reset zeroes R0, which then serves as the count. It also undoes the vector base and
        // the interrupt mask, so both are set afterwards, and the sources are enabled last.
        sh2_reset(master, false);
        sh2_set_pc(master, IDLE + SH2_PC_LEAD);
        master.vbr = SDRAM;
        master.imask = 0;
        sh2_write_byte(master, SH2 + 1, mask);
        run_frames(1);
        return master.r[0];
    }
};

TEST_F(S32xRegisters, AdapterMovesTheCartridge) {
    EXPECT_EQ(m68k_long(0xA130EC), 0x4D415253u); // "MARS"
    EXPECT_EQ(m68k_long(4), 0x200u);

    md_bus_write_byte(M68K + 1, 1);
    // The adapter switch is bit 0 for the 68000 and bit 9 for the SH-2s.
    EXPECT_EQ(md_bus_read_word(M68K), 0x0081);
    EXPECT_EQ(sh2_read_word(slave, SH2), 0x0200);
    // With the adapter on, the boot ROM's vectors show through at 0x1004, and the cartridge has
    // moved to 0x880000. The window at 0x900000 shows a bank of 1 MB.
    EXPECT_EQ(m68k_long(0x1004), 0x880200u);
    EXPECT_EQ(m68k_long(0x881000), 1u);
    EXPECT_EQ(m68k_long(0x901000), 1u);
    // Only the low two bits select the bank, so 0xFD means bank 1.
    md_bus_write_word(M68K + 4, 0xFD);
    EXPECT_EQ(m68k_long(0x901000), 2u);
    EXPECT_EQ(m68k_fetch_word(m68k_main_context, 0x901002), 2u);
    EXPECT_EQ(m68k_fetch_word(m68k_main_context, 0x1002), M68K_NO_WORD);

    // This bit puts the cartridge back at address 0 for data and for instructions, but the vectors
    // stay those of the boot ROM.
    md_bus_write_byte(M68K + 7, 1);
    EXPECT_EQ(m68k_long(4), 0x880200u);
    EXPECT_EQ(m68k_long(0x1000), 1u);
    EXPECT_EQ(m68k_fetch_word(m68k_main_context, 0x1002), 1u);
}

TEST_F(S32xRegisters, OnlyTheEdgeOfResResetsTheSh2s) {
    // Bit 1 resets as it goes from 0 to 1; holding it or dropping it does nothing. A mark in R3 of
    // both processors shows whether a reset has cleared them.
    for (const auto& [control, resets] :
         {std::pair{1, false}, {3, true}, {3, false}, {1, false}, {3, true}}) {
        master.r[3] = slave.r[3] = 1;
        md_bus_write_word(M68K, uint16_t(control));
        EXPECT_EQ(master.r[3] + slave.r[3], resets ? 0u : 2u);
    }
}

TEST_F(S32xRegisters, BothSidesSeeWhatThe68000Writes) {
    // All ones are written, so what comes back is the mask of bits that exist for each side. The
    // length at 0x10 comes back as 0xFFFC, a multiple of four. The SH-2s also see bit 14 at 0x06,
    // for an empty FIFO.
    const struct {
        uint32_t reg;
        uint16_t from_68000, from_sh2;
    } cases[] = {
        {0x02, 0, 0},           {0x04, 3, 0},           {0x08, 0x00FF, 0x00FF}, {0x0A, 0xFFFE, 0xFFFE},
        {0x0C, 0x00FF, 0x00FF}, {0x0E, 0xFFFF, 0xFFFF}, {0x10, 0xFFFC, 0xFFFC}, {0x1A, 0, 0},
        {0x2E, 0xFFFF, 0xFFFF}, {0x30, 0x000F, 0x000F}, {0x32, 0xFFFF, 0xFFFF}, {0x06, 0x0005, 0x4005},
    };
    for (const auto& c : cases) {
        // The reads go through mirrors, 0x40 further on for the 68000 and 0xC0 for the SH-2, so
        // the test covers those as well.
        md_bus_write_word(M68K + c.reg, 0xFFFF);
        EXPECT_EQ(md_bus_read_word(M68K + 0x40 + c.reg), c.from_68000) << c.reg;
        EXPECT_EQ(sh2_read_word(slave, SH2 + 0xC0 + c.reg), c.from_sh2) << c.reg;
    }
    EXPECT_EQ(md_bus_read_byte(M68K + 0x11), 0);
}

TEST_F(S32xRegisters, Sh2AccessesCostTheirWaitStates) {
    const auto cost = [](Sh2Context& cpu, auto read, uint32_t address) {
        // A read charges its wait states to `remaining`, which from zero becomes their negative
        // count.
        cpu.remaining = 0;
        read(cpu, address);
        return -cpu.remaining;
    };
    // Without this the SH-2s do not own the video side, and its rows would not measure real
    // accesses.
    md_bus_write_byte(M68K, 0x80);
    for (const auto& [address, byte, word, whole] : {std::tuple{0u, 0, 0, 0},
                                                     {SH2, 10, 16, 32},
                                                     {SH2_VDP, 3, 5, 10},
                                                     {SH2_PALETTE, 0, 0, 0},
                                                     {0x22000000, 6, 8, 8},
                                                     {SH2_BUFFER, 4, 5, 5},
                                                     {SDRAM, 0, 0, 0}})
        EXPECT_EQ(std::tuple(cost(master, sh2_read_byte, address), cost(master, sh2_read_word, address),
                             cost(master, sh2_read_long, address)),
                  std::tie(byte, word, whole));
    EXPECT_EQ(cost(slave, sh2_read_word, SH2), 14);
}

TEST_F(S32xRegisters, VideoSideAnswersOnlyItsOwner) {
    // The 68000 owns the video side at first, so the SH-2's writes are dropped and its reads give
    // 0. After the slave takes it over, the same holds for the 68000.
    md_bus_write_word(M68K_PALETTE + 2, 0x1234);
    md_bus_write_word(M68K_BUFFER, 0x5678);
    sh2_write_word(master, SH2_PALETTE + 2, 0xFFFF);
    sh2_write_word(master, SH2_BUFFER, 0xFFFF);
    EXPECT_EQ(sh2_read_word(master, SH2_VDP), 0);
    EXPECT_EQ(md_bus_read_word(M68K_VDP), 0x8000);

    sh2_write_byte(slave, SH2, 0x80);
    md_bus_write_word(M68K_BUFFER, 0xFFFF);
    EXPECT_EQ(md_bus_read_word(M68K_PALETTE + 2) | md_bus_read_word(M68K_BUFFER), 0);
    EXPECT_EQ(sh2_read_long(master, SH2_PALETTE), 0x1234u);
    // The long crosses the end of the buffer. Its low word comes from offset 0x20000, where the
    // first word, 0x5678, shows again.
    EXPECT_EQ(sh2_read_long(master, SH2_BUFFER + 0x1FFFE), 0x5678u);

    // The converted palette must follow new colour tables without the game writing its colours
    // again.
    invert_colors = 1;
    vdp_build_color_tables();
    EXPECT_EQ(s32x_palette_host[1], direct_color_table[0x1234]);
}

// A movie or a peer replays a game from its start, so no colour of the game before may be left over.
TEST_F(S32xRegisters, PaletteIsClearAtEachStartAndReset) {
    for (void (*start_over)() : {s32x_reset, start_idle_32x}) {
        // Bit 15 makes even entry 0 nonzero. Entry 255 becomes 0x807F, which the next check uses
        // to prove that the writes arrived.
        for (uint32_t entry = 0; entry < 256; entry++)
            md_bus_write_word(M68K_PALETTE + entry * 2, uint16_t(0x8000 | entry * 0x81));
        ASSERT_EQ(md_bus_read_word(M68K_PALETTE + 0x1FE), 0x807F);
        start_over();
        int colored = 0;
        for (uint32_t entry = 0; entry < 256; entry++)
            colored += md_bus_read_word(M68K_PALETTE + entry * 2) != 0;
        EXPECT_EQ(colored, 0);
        EXPECT_EQ(std::count(s32x_palette_host.begin(), s32x_palette_host.end(), direct_color_table[0]), 256);
    }
}

TEST_F(S32xRegisters, ZeroBytesAreTransparent) {
    md_bus_write_byte(M68K, 0x80);
    sh2_write_long(master, SH2_BUFFER, 0x11223344);
    // A zero byte is dropped even in the plain area, while the zero word further down is stored.
    // In the overwrite area a long is judged byte by byte, so only 0xAA lands.
    sh2_write_byte(master, SH2_BUFFER, 0);
    sh2_write_long(master, SH2_BUFFER + OVERWRITE, 0x00AA0000);
    EXPECT_EQ(sh2_read_long(master, SH2_BUFFER), 0x11AA3344u);
    sh2_write_word(master, SH2_BUFFER, 0);
    EXPECT_EQ(sh2_read_long(master, SH2_BUFFER), 0x3344u);
}

TEST_F(S32xRegisters, StoreInstructionsReachTheDrawnBuffer) {
    constexpr uint16_t BYTE = 0x2100, WORD = 0x2101, LONG = 0x2102; // mov r0,@r1
    constexpr uint32_t LAST = 0x1FFFC;
    // An odd offset is rounded down to the size of the store: a word at 3 goes to 2, a long at 3
    // to 0. Value 0x100 stores a zero byte, which is dropped. At twice OVERWRITE the plain area
    // repeats, so the zero word is kept.
    const struct {
        uint16_t opcode;
        uint32_t offset, value, result;
    } cases[] = {
        {BYTE, 3, 0xAA, 0x112233AA},
        {BYTE, 3, 0x100, 0x11223344},
        {BYTE, OVERWRITE, 0xAA, 0xAA223344},
        {WORD, 3, 0xAA, 0x112200AA},
        {WORD, OVERWRITE, 0xAA, 0x11AA3344},
        {WORD, 2 * OVERWRITE, 0, 0x3344},
        {LONG, 3, 0xAA, 0xAA},
        {LONG, OVERWRITE, 0xAA00, 0x1122AA44},
    };
    md_bus_write_byte(M68K, 0x80);
    for (const auto& c : cases) {
        // The buffers change places before each case, so a store that still went to the earlier
        // buffer would be caught. Nothing is being shown, so the swap happens at once.
        sh2_write_word(master, SH2_VDP + 0xA, !s32x_vdp.shown_buffer());
        sh2_write_long(master, SH2_BUFFER + LAST, 0x11223344);
        run_master({c.opcode}, SH2_BUFFER + LAST + c.offset, c.value, 1);
        EXPECT_EQ(sh2_read_long(master, SH2_BUFFER + LAST), c.result) << c.opcode << " " << c.offset;
    }

    // With the video side back at the 68000, the same kind of store must have no effect.
    md_bus_write_byte(M68K, 0);
    run_master({LONG}, SH2_BUFFER, 1, 1);
    EXPECT_EQ(m68k_long(M68K_BUFFER), 0u);
}

TEST_F(S32xRegisters, PollingLoopsMissNoReadThatChangesSomething) {
    md_bus_write_byte(M68K, 0x80);
    for (const auto& [load, address, turn] :
         {std::tuple{0x6010, SH2_VDP + 0xB, 9}, {0x6011, SH2_VDP + 0xA, 11}}) {
        // Each read of this register flips S32X_FEN, so eight turns leave it clear and nine leave
        // it set. A loop cut short as mere waiting would end on the wrong value.
        for (const int turns : {8, 9}) {
            s32x_vdp.frame_control = 0;
            run_master({uint16_t(load), 0x0009, 0x8BFC}, address, 0,
                       turns * (turn + 1)); // mov @r1,r0; nop; bf
            EXPECT_EQ(s32x_vdp.frame_control, turns % 2 ? S32X_FEN : 0);
        }
    }

    md_bus_write_word(M68K + 0x10, 8);
    md_bus_write_word(M68K + 6, S32X_DREQ_ARMED);
    for (int word = 0; word < 8; word++)
        md_bus_write_word(M68K + 0x12, 1);
    // Each turn takes a word out of the FIFO. The length reaches 0 only if none of the eight reads
    // is skipped.
    run_master({0x6011, 0x0009, 0x8BFC}, SH2 + 0x12, 0, 250);
    EXPECT_EQ(s32x_dreq_length, 0);
}

TEST_F(S32xRegisters, FillWrapsInsideItsBlock) {
    // A length of 3 means four words. From 0x1FE they go to 0x1FE, 0x1FF, 0x100 and 0x101, as only
    // the low byte of the address counts up, which leaves 0x102 in the register.
    md_bus_write_word(M68K_VDP + 4, 3);
    md_bus_write_word(M68K_VDP + 6, 0x01FE);
    md_bus_write_word(M68K_VDP + 8, 0x1234);
    EXPECT_EQ(md_bus_read_word(M68K_VDP + 6), 0x0102);
    for (uint32_t word = 0; word < 0x300; word++)
        EXPECT_EQ(md_bus_read_word(M68K_BUFFER + word * 2),
                  word >> 1 == 0x80 || word >> 1 == 0xFF ? 0x1234 : 0);
    EXPECT_NE(md_bus_read_byte(M68K_VDP + 0xB), md_bus_read_byte(M68K_VDP + 0xB));
}

TEST_F(S32xRegisters, SwapWaitsForTheVerticalBlankUnlessNothingIsShown) {
    // In mode 0 nothing is shown and the swap takes effect at once. In mode 1 it is held back
    // until the blank, which the 0x80 at the end shows to have begun.
    md_bus_write_word(M68K_VDP + 0xA, 1);
    EXPECT_EQ(s32x_vdp.shown_buffer(), 1);
    md_bus_write_word(M68K_VDP, 1);
    md_bus_write_word(M68K_VDP + 0xA, 0);
    EXPECT_EQ(s32x_vdp.shown_buffer(), 1);
    run_frames(1);
    EXPECT_EQ(s32x_vdp.shown_buffer(), 0);
    EXPECT_EQ(md_bus_read_byte(M68K_VDP + 0xA), 0x80);
}

TEST_F(S32xRegisters, LineAtTheEndOfTheBufferWraps) {
    md_bus_write_word(M68K_BUFFER, 0xFFFF);
    md_bus_write_word(M68K_BUFFER + 0x1FFFE, 0x001F);
    md_bus_write_word(M68K_VDP + 0xA, 1);
    md_bus_write_word(M68K_VDP, 2);
    run_frames(1);
    EXPECT_EQ(screen_line(0)[0], direct_color_table[0x001F]);
    EXPECT_EQ(screen_line(0)[1], direct_color_table[0xFFFF]);
}

TEST_F(S32xRegisters, FifoHoldsEightWordsAndIsDrainedToItsLength) {
    md_bus_write_word(M68K + 0x10, 12);
    md_bus_write_word(M68K + 6, 4);
    // The ninth word finds the FIFO full and is lost, which is why 9 is sent again below. In 0x84,
    // bit 7 reports the full FIFO and bit 2 the armed transfer.
    for (uint16_t word = 1; word <= 9; word++)
        md_bus_write_word(M68K + 0x12, word);
    EXPECT_EQ(md_bus_read_word(M68K + 6), 0x84);

    // The channel empties the FIFO of eight words and stays unfinished, with two of its ten to go.
    await_words(10);
    EXPECT_EQ(sh2_read_long(master, 0xFFFFFF88), 2u);
    EXPECT_EQ(sh2_read_long(master, 0xFFFFFF8C), 0x4401u);
    EXPECT_EQ(sh2_read_word(master, SH2 + 6), 0x4004);
    for (uint16_t word = 9; word <= 12; word++)
        md_bus_write_word(M68K + 0x12, word);
    // All twelve words of the FIFO's length arrive, although the channel was set to ten. Reaching
    // the length also disarms the transfer.
    for (uint32_t word = 0; word < 12; word++)
        EXPECT_EQ(sh2_read_word(master, SDRAM + word * 2), word + 1);
    EXPECT_EQ(sh2_read_long(master, 0xFFFFFF8C), 0x4403u);
    EXPECT_EQ(sh2_read_word(master, SH2 + 6), 0);
}

TEST_F(S32xRegisters, InterruptsComeAsOftenAsTheyShould) {
    EXPECT_EQ(count_interrupts(0), 0u);
    EXPECT_EQ(count_interrupts(S32X_MASK_VINT), 1u);
    EXPECT_EQ(count_interrupts(S32X_MASK_HINT), 225u);
    EXPECT_EQ(count_interrupts(S32X_MASK_HINT | S32X_MASK_HEN), 262u);
    // A setting of 9 gives one interrupt in ten lines, so 225 lines make 22.
    sh2_write_word(master, SH2 + 4, 9);
    EXPECT_EQ(count_interrupts(S32X_MASK_HINT), 22u);

    sh2_write_long(master, SH2 + 0x30, 0x0400'0000 + 1465); // Every fourth step, of a line each.
    EXPECT_NEAR(count_interrupts(S32X_MASK_PWM), 262 / 4, 1);
    // A step is one cycle shorter than the setting, 1464 for 1465, so a setting of 1 leaves no
    // step and no interrupt may come.
    sh2_write_word(master, SH2 + 0x32, 1);
    EXPECT_EQ(count_interrupts(S32X_MASK_PWM), 0u);

    sh2_write_byte(slave, SH2 + 1, S32X_MASK_CMD);
    // Both processors are called, but only the slave has this interrupt enabled.
    md_bus_write_word(M68K + 2, 3);
    EXPECT_EQ(std::tie(master.pending_level, slave.pending_level), std::tuple(0, 8));
}

TEST_F(S32xRegisters, SpeedSettingsScaleEachProcessor) {
    slave_sh2_speed = 0;
    run_frames(1);
    EXPECT_EQ(master.cycle_counter, 262u * 1464 - 1); // A sleeper stays one short.
    EXPECT_EQ(slave.cycle_counter, 0u);
}

TEST_F(S32xRegisters, PwmFifosHoldThreeWidthsAndFollowTheirRouting) {
    // Both levels are 32 times the width's distance from 512: 513 gives 32, and 2047 gives 49120.
    constexpr int32_t NONE = 0, LEFT_FIFO = 32, RIGHT_FIFO = 49120;
    for (const auto& [routing, left, right] : {std::tuple{0, NONE, NONE},
                                               {1, LEFT_FIFO, NONE},
                                               {14, NONE, LEFT_FIFO},
                                               {7, RIGHT_FIFO, NONE},
                                               {9, LEFT_FIFO, RIGHT_FIFO},
                                               {10, RIGHT_FIFO, LEFT_FIFO}}) {
        pwm_reset();
        md_bus_write_word(M68K + 0x30, uint16_t(routing));
        // The right FIFO's width comes in two bytes, 0x07 and 0xFF, making 2047. The left FIFO
        // still reports empty with 0x4000.
        md_bus_write_byte(M68K + 0x36, 0x07);
        md_bus_write_byte(M68K + 0x37, 0xFF);
        EXPECT_EQ(m68k_long(M68K + 0x34), 0x40000000u);
        // The first three widths fill the left FIFO and the 4 is lost, so 513 is the last one
        // played. The shared register already reports full when just one side is.
        for (const uint16_t width : {1, 2, 513, 4})
            md_bus_write_word(M68K + 0x34, width);
        EXPECT_EQ(md_bus_read_byte(M68K + 0x38), 0x80);
        run_frames(1);
        // By the end of the frame the FIFOs have run out, and the last width is held.
        const int last = sound_samples_per_frame - 1;
        EXPECT_EQ(std::tie(sound_mix_left[last], sound_mix_right[last]), std::tie(left, right)) << routing;
    }
}

// The sanitizers are the judges of this one.
TEST_F(S32xRegisters, SurviveRandomAccesses) {
    // The fixed seed repeats the same accesses in each run, so a failure can be reproduced.
    std::mt19937 random(9);
    for (int i = 1; i <= 200000; i++) {
        const auto value = uint32_t(random());
        // Odd turns stay near the base, and even ones also reach the video registers and the
        // palette. Three of the SH-2 bases lie 0x20 bytes before a boundary, so accesses fall on
        // both sides of it.
        const uint32_t offset = random() % (i % 2 ? 0x40 : 0x420);
        const uint32_t address =
            std::array{SH2, SH2_BUFFER + 0x1FFE0, SDRAM + 0x3FFE0, 0x7E0u}[random() % 4] + offset;
        switch (random() % 7) {
        case 0: md_bus_write_word(M68K + offset, uint16_t(value)); break;
        case 1: md_bus_write_byte(M68K + offset, uint8_t(value)); break;
        case 2: md_bus_read_word(M68K + offset); break;
        case 3: sh2_write_long(master, address, value); break;
        case 4: sh2_write_byte(slave, address, uint8_t(value)); break;
        case 5: sh2_read_long(slave, address); break;
        case 6: sh2_read_byte(master, address); break;
        }
        if (i % 20000 == 0) run_frames(1);
    }
}

} // namespace
