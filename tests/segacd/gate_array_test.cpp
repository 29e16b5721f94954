// The memories and the gate array's registers, from both 68000s' sides.
#include "segacd/gate_array.h"

#include "cpu/m68k/memory.h"
#include "machine/bus.h"
#include "segacd/backup_ram.h"
#include "segacd/memory.h"
#include "segacd/settings.h"
#include "segacd/sub_bus.h"
#include "support/cd.h"

#include <random>

#include <gtest/gtest.h>

namespace {

// The accesses are made as the processors make them, so that they take the direct pages where there are any.
struct Side {
    M68kContext& cpu;

    // The bus is asked only if no direct page answered. The result is an int, so that a failed
    // check prints a number and not a character.
    int byte(uint32_t address) const {
        uint8_t value = 0;
        return m68k_read_direct(cpu, address, value) ? value : cpu.bus.read_byte(address);
    }
    void set_byte(uint32_t address, uint8_t value) const {
        if (!m68k_write_direct(cpu, address, value)) cpu.bus.write_byte(address, value);
    }
    int word(uint32_t address) const { return m68k_read_word(cpu, address); }
    void set_word(uint32_t address, uint16_t value) const { m68k_write_word(cpu, address, value); }
};

const Side main_cpu{m68k_main_context}, sub_cpu{m68k_sub_context};

struct GateArray : testing::Test {
    GateArray() { start_idle_cd(); }
};

TEST_F(GateArray, RegistersReadBackAsTheHardwareKeepsThem) {
    // The rows run in order on one machine, and many build on the row before. After the sub side
    // has left 0x34 in 0xFF800E, the main side's byte 0x81 to the odd address lands in its own
    // half, rotated left by one bit to 0x03, which gives 0x0334. The font rows turn each set bit
    // into the high digit of 0xA5 and each clear bit into the low one: 0x05 is 0101, so 0x5A5A.
    const struct {
        const Side& writer;
        uint32_t address;
        int size, value;
        uint32_t read_at;
        int word;
    } cases[] = {
        {sub_cpu, 0xFF8000, 2, 0xFFFE, 0xFF8000, 0x0301},  {sub_cpu, 0xFF8000, 1, 0xF2, 0xFF8000, 0xF201},
        {sub_cpu, 0xFF8004, 2, 0xFFFF, 0xFF8004, 0x070F},  {sub_cpu, 0xFF800A, 2, 0x1234, 0xFF800A, 0x1234},
        {sub_cpu, 0xFF8004, 1, 0x02, 0xFF800A, 0},         {sub_cpu, 0xFF8005, 1, 0x03, 0xA12004, 0x0200},
        {sub_cpu, 0xFF800E, 1, 0x03, 0xA1200E, 0x0081},    {sub_cpu, 0xFF800E, 2, 0x1234, 0xA1200E, 0x0034},
        {main_cpu, 0xA1200F, 1, 0x81, 0xFF800E, 0x0334},   {main_cpu, 0xA1200E, 2, 0x5678, 0xFF800E, 0x5634},
        {main_cpu, 0xA1201E, 2, 0xABCD, 0xFF801E, 0xABCD}, {sub_cpu, 0xFF801E, 2, 0, 0xA1201E, 0xABCD},
        {sub_cpu, 0xFF802F, 1, 0x77, 0xA1202E, 0x0077},    {main_cpu, 0xA1202E, 2, 0, 0xFF802E, 0x0077},
        {main_cpu, 0xA12006, 1, 0x12, 0x000072, 0x12FF},   {main_cpu, 0xA12002, 2, 0x2A80, 0xA12002, 0x2A81},
        {sub_cpu, 0xFF8002, 2, 0xFF10, 0xFF8002, 0x2A11},  {sub_cpu, 0xFF8032, 2, 0xFF04, 0xA12000, 0x8000},
        {sub_cpu, 0xFF8030, 2, 0x1234, 0xFF8030, 0x0034},  {sub_cpu, 0xFF8034, 2, 0xFFFF, 0xFF8034, 0},
        {sub_cpu, 0xFF804C, 2, 0xFFA5, 0xFF804C, 0x00A5},  {sub_cpu, 0xFF804E, 2, 0xC001, 0xFF8050, 0xAA55},
        {sub_cpu, 0xFF804F, 1, 0x05, 0xFF8056, 0x5A5A},    {sub_cpu, 0xFF8058, 1, 0xFF, 0xFF8058, 0},
        {sub_cpu, 0xFF805A, 1, 0x7F, 0xFF805A, 0x7F60},    {sub_cpu, 0xFF805D, 1, 0xFF, 0xFF805C, 0x001F},
        {sub_cpu, 0xFF8063, 1, 0x31, 0xFF8062, 0x0131},    {sub_cpu, 0xFF8064, 1, 0x42, 0xFF8064, 0x0042},
        {sub_cpu, 0xFF8068, 2, 0xFFFF, 0xFF8068, 0},       {main_cpu, 0xA130F3, 1, 0x1F, 0x080000, 0},
    };
    main_cpu.set_word(0xFF0000, 0xDEAD); // A bank register would bring it into view.
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        test.size == 1 ? test.writer.set_byte(test.address, test.value)
                       : test.writer.set_word(test.address, test.value);
        // The sub side's registers start at 0xFF8000, and everything below is read from the main
        // side. A row that should read the sub side's memory would need another rule.
        const Side& reader = test.read_at >= 0xFF8000 ? sub_cpu : main_cpu;
        EXPECT_EQ(reader.word(test.read_at), test.word);
        // Both halves are read singly as well, since byte and word accesses may take different
        // paths.
        EXPECT_EQ(reader.byte(test.read_at) << 8 | reader.byte(test.read_at + 1), test.word);
    }
}

TEST_F(GateArray, PrgRamHasABankedWindowAndAWriteProtection) {
    // The low byte's top two bits choose bank 2, which starts at 0x40000. The high byte protects 2
    // * 0x100 bytes from the sub 68000, so its write to 0x1FF is lost and the one to 0x200 is
    // kept.
    main_cpu.set_word(0xA12002, 0x0280);
    main_cpu.set_word(0x020010, 0x1234);
    EXPECT_EQ(sub_cpu.word(0x040010), 0x1234);
    sub_cpu.set_byte(0x1FF, 1);
    sub_cpu.set_byte(0x200, 2);
    EXPECT_EQ(sub_cpu.word(0x1FE), 0);
    EXPECT_EQ(sub_cpu.word(0x200), 0x0200);

    // The value 1 gives the bus back to the sub 68000. The main side's data accesses then reach
    // nothing, though fetches still do, and taking the bus again with 3 shows that 0x5678 was
    // never stored.
    main_cpu.set_byte(0xA12001, 1);
    main_cpu.set_word(0x020010, 0x5678);
    EXPECT_EQ(main_cpu.word(0x020010), 0);
    EXPECT_EQ(m68k_fetch_word(m68k_main_context, 0x020010), 0x1234u);
    main_cpu.set_byte(0xA12001, 3);
    EXPECT_EQ(main_cpu.word(0x020010), 0x1234);
}

TEST_F(GateArray, WordRamChangesHandsAndLayouts) {
    const auto mode = [] { return main_cpu.byte(0xA12003); };
    // In the 2M layout the words alternate between the two banks. These are words 2 and 3, so each
    // becomes word 1 of its bank, at offset 2, once the layout is 1M.
    main_cpu.set_word(0x200004, 0x1111);
    main_cpu.set_word(0x200006, 0x2222);
    EXPECT_EQ(mode(), 1);
    main_cpu.set_byte(0xA12003, 2);
    EXPECT_EQ(mode(), 2);
    EXPECT_EQ(sub_cpu.word(0x080006), 0x2222);
    EXPECT_EQ(sub_cpu.word(0x0C0002), 0);

    sub_cpu.set_byte(0xFF8003, 4);
    EXPECT_EQ(mode(), 4);
    EXPECT_EQ(main_cpu.word(0x200002), 0x1111);
    EXPECT_EQ(sub_cpu.word(0x0C0002), 0x2222);
    main_cpu.set_byte(0xA12003, 0);
    sub_cpu.set_byte(0xFF8003, 4);
    EXPECT_EQ(mode(), 6) << "a swap is asked for until RET changes";
    sub_cpu.set_byte(0xFF8003, 5);
    EXPECT_EQ(mode(), 5);
    EXPECT_EQ(m68k_fetch_word(m68k_main_context, 0x200002), 0x2222u);
    EXPECT_EQ(m68k_fetch_word(m68k_sub_context, 0x0C0002), 0x1111u);

    main_cpu.set_word(0x220004, 0x3456); // The second row of the first cell, in a picture 256 bytes wide.
    EXPECT_EQ(main_cpu.word(0x200100), 0x3456);
    EXPECT_EQ(main_cpu.byte(0x220004), 0x34);

    // The word at 0x100 in bank 1 moves to 0x100 * 2 + 2 in the 2M layout, hence 0x202 below.
    sub_cpu.set_byte(0xFF8003, 0);
    EXPECT_EQ(mode(), 0) << "the hand-over takes a line";
    scd_step_timers();
    EXPECT_EQ(mode(), 2);
    EXPECT_EQ(sub_cpu.word(0x080202), 0x3456);
}

TEST_F(GateArray, TheDotImageMindsThePriority) {
    // A dot is the low digit of a byte, and two dots share a byte of the bank, which starts as
    // 0x50. With 0x08 a dot that is already there stays, and with 0x10 a zero is not drawn. A
    // word's two dots are kept or replaced together: 0x0002 with 0x10 leaves 0x50.
    const struct {
        int priority, size, value, result;
    } cases[] = {
        {0x00, 1, 0xF0, 0x00},   {0x08, 1, 0x07, 0x50},   {0x10, 1, 0x07, 0x70},   {0x10, 1, 0xF0, 0x50},
        {0x00, 2, 0xF0F3, 0x03}, {0x08, 2, 0x0102, 0x50}, {0x10, 2, 0x0102, 0x12}, {0x10, 2, 0x0002, 0x50},
    };
    for (const auto& test : cases) {
        sub_cpu.set_byte(0xFF8003, 4 | test.priority);
        sub_cpu.set_byte(0x0C0003, 0x50);
        test.size == 1 ? sub_cpu.set_byte(0x080006, test.value) : sub_cpu.set_word(0x080006, test.value);
        EXPECT_EQ(sub_cpu.byte(0x0C0003), test.result) << &test - cases;
    }
    sub_cpu.set_byte(0xFF8003, 4 | 0x08);
    // The odd address is the right-hand dot, which is still 0 in 0x50 and so takes the 9.
    sub_cpu.set_byte(0x080007, 9);
    EXPECT_EQ(sub_cpu.word(0x080006), 0x0509);
}

TEST_F(GateArray, BackupMemoriesAreAByteWideAndWrap) {
    sub_cpu.set_byte(0xFE0001, 0x11);
    // Only the low byte of a word is stored. The address wraps onto the last byte of the memory.
    sub_cpu.set_word(0xFE7FFE, 0x3322);
    EXPECT_EQ(scd_bram.back(), 0x22);
    EXPECT_EQ(sub_cpu.word(0xFE3FFE), 0x1122);

    EXPECT_EQ(main_cpu.byte(0x400001), 3);
    // This write is lost, as the cartridge takes none until 1 is written to 0x7FFFFF.
    main_cpu.set_byte(0x600003, 0x44);
    main_cpu.set_byte(0x7FFFFF, 1);
    main_cpu.set_byte(0x600000, 0x55);
    main_cpu.set_word(0x61FFFE, 0x7766);
    EXPECT_EQ(main_cpu.word(0x600000), 0x0055);
    // The high half reads the byte after the one in the low half, and after the last byte comes
    // the first, 0x55.
    EXPECT_EQ(main_cpu.word(0x61FFFE), 0x5566);
    scd_plug_bram_cart(SCD_BRAM_CART_NONE);
    EXPECT_EQ(main_cpu.byte(0x600001), 0);
}

TEST_F(GateArray, TimersTickEvery30Microseconds) {
    sub_cpu.set_byte(0xFF8031, 100);
    sub_cpu.set_byte(0xFF8033, 1 << 3);
    int interrupts = 0;
    // Six frames of 262 lines last about 0.1 seconds, or 3255 ticks, which is 32 periods of some
    // 100 ticks. A line is about two ticks long, so it cannot hold two of the timer's interrupts.
    for (int line = 0; line < 262 * 6; line++) {
        scd_step_timers();
        interrupts += take_sub_interrupts() == 1 << 3;
    }
    EXPECT_NEAR(main_cpu.word(0xA1200C), 0.1 / 30.72e-6, 2);
    EXPECT_EQ(interrupts, 32);
}

TEST_F(GateArray, InterruptsPassOnlyTheirMask) {
    // This asks for interrupt 2 while its mask is closed. The request is dropped and not kept, so
    // opening the mask below brings interrupt 4 alone.
    main_cpu.set_byte(0xA12000, 1);
    sub_cpu.set_byte(0xFF8037, 4);
    EXPECT_EQ(take_sub_interrupts(), 0);
    sub_cpu.set_byte(0xFF8033, 1 << 2 | 1 << 4);
    EXPECT_EQ(take_sub_interrupts(), 1 << 4) << "the drive's first status";
    EXPECT_EQ(sub_cpu.byte(0xFF8037), 0);
    EXPECT_EQ(sub_cpu.byte(0xFF8041), 0x0F);
    main_cpu.set_word(0xA12000, 0x0101);
    EXPECT_EQ(take_sub_interrupts(), 1 << 2) << "it outlasts the reset";
}

// For the sanitizers.
TEST_F(GateArray, NoAccessReachesOutsideAMemory) {
    // The generator has its default seed, so a failure comes back at the same access in the next
    // run.
    std::mt19937 random;
    // The first seven areas are the sub side's and the rest the main side's, which the choice of
    // `side` below relies on. The gate array's registers stand twice to be hit more often.
    constexpr std::pair<uint32_t, uint32_t> AREAS[] = {
        {0xFF8000, 0x70},    {0xFF8000, 0x70},    {0xFF8004, 8},    {0xFF8042, 10},      {0xFF0000, 0x40},
        {0x080000, 0x70000}, {0xFE0000, 0x20000}, {0xA12000, 0x30}, {0x200000, 0x50000}, {0x600000, 0x30000},
    };
    for (int n = 0; n < 100'000; n++) {
        const size_t area = random() % std::size(AREAS);
        const Side& side = area < 7 ? sub_cpu : main_cpu;
        const uint32_t address = AREAS[area].first + random() % AREAS[area].second;
        // The random shift makes small values common, beside those that use all 16 bits.
        const auto value = uint16_t(random() >> random() % 32);
        // A change of layout is slow, and is made rare.
        if (address / 2 == 0xFF8002 / 2 && n % 16) continue;
        // Writes alternate by two and reads by three, so that six rounds bring every pairing of
        // sizes.
        n % 2 ? side.set_byte(address, uint8_t(value)) : side.set_word(address, value);
        n % 3 ? side.byte(address) : side.word(address);
        // A frame now and then, 50 in all, lets the machine run with whatever the registers hold
        // by then.
        if (n % 2000 == 0) record_frames(1);
    }
}

} // namespace
