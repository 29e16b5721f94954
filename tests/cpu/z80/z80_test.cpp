// The Genesis Z80's slices, interrupts and memory map: what single-instruction cases cannot show.
#include "cpu/z80/z80.h"
#include "support/folders.h"
#include "support/z80_vectors.h"

#include <algorithm>
#include <random>

namespace {

// Runs small programs on one global Z80 context and checks registers and the cycle counter after
// each slice. `start` loads a program at address 0 and resets the CPU. `run` then asks for a slice
// measured from the current count, whereas `z80_execute` takes an absolute target. RAM beyond the
// program is zero, which runs as NOPs of 4 cycles, and much of the expected arithmetic rests on
// that.
constexpr uint8_t NOP = 0x00, INC_A = 0x3C, HALT = 0x76, DI = 0xF3, EI = 0xFB;

Z80Context z80;
std::array<uint8_t, Z80_FAST_RAM_SIZE> ram;

// The Genesis's map: 8 KB of RAM, twice.
void start(const Bytes& program) {
    ram.fill(0);
    std::ranges::copy(program, ram.begin());
    z80_init(z80);
    z80_map_fast_ram(z80, ram);
    z80_map_fetch(z80, 0x00, 0x1F, ram.data());
    z80_map_fetch(z80, 0x20, 0x3F, ram.data());
    z80_reset(z80);
    // The stack grows down from the end of RAM, so the first push fills the last two bytes.
    z80.sp = 0x2000;
}

void run(int cycles) {
    z80_execute(z80, z80.cycle_counter + cycles);
}

// Needs something on the stack: at its initial 0x2000, SP lies just past `ram`.
uint16_t return_address() {
    return load_le16(&ram[z80.sp]);
}

TEST(Z80, CompiledCGivesTheHostsResults) {
    start(read_bytes(built_rom("tests/z80_workload.bin")));
    for (int line = 0; line < 100000 && !(z80.status & Z80_STATUS_HALTED); ++line)
        run(228);
    EXPECT_EQ(z80_workload_results(ram), z80_workload_on_host());
}

TEST(Z80, ASliceRunsWholeInstructionsAndKeepsItsOvershoot) {
    start({});
    EXPECT_EQ(z80_execute(z80, 0), Z80_EXEC_NOTHING_TO_DO);
    EXPECT_EQ(z80_execute(z80, 9), 0);
    EXPECT_EQ(z80_read_cycle_counter(z80), 12u);
    EXPECT_EQ(z80_execute(z80, 12), Z80_EXEC_NOTHING_TO_DO);
    EXPECT_EQ(z80_get_pc(z80), 3);
}

TEST(Z80, InterruptsWakeItAndCostTheirCycles) {
    const struct {
        uint8_t mode, vector;
        bool nmi;
        int target, cycles;
    } cases[] = {
        {0, 0xD7, false, 0x10, 13},
        {1, 0xD7, false, 0x38, 13},
        {2, 0x40, false, 0x1234, 19},
        {1, 0, true, 0x66, 0},
    };
    for (const auto& c : cases) {
        start({EI, HALT});
        z80.im = c.mode;
        z80.i = 0x10;
        store_le16(&ram[0x1040], 0x1234);
        run(100);
        run(100);
        EXPECT_EQ(z80.cycle_counter, 200u);

        c.nmi ? z80_raise_nmi(z80) : z80_raise_irq(z80, c.vector);
        run(1); // The interrupt and the handler's first NOP.
        EXPECT_EQ(z80.pc, c.target + 1);
        EXPECT_EQ(z80.cycle_counter, 200u + c.cycles + 4);
        EXPECT_EQ(return_address(), 2);
        EXPECT_EQ(z80.iff2, 0);
        EXPECT_EQ(z80.iff1, c.nmi ? Z80_IFF_SET : 0);
    }
}

TEST(Z80, ARequestWaitsForTheInstructionAfterEiWhereverSlicesEnd) {
    for (const int slice : {1, 5, 9, 13, 60}) {
        start({NOP, EI, EI, INC_A, INC_A, INC_A});
        z80_raise_irq(z80, 0xFF);
        while (z80.cycle_counter < 60)
            run(slice);
        // The request is pending from the start, but the second EI puts it off again. One INC A
        // runs, and the stacked address is that of the next one, 4.
        EXPECT_EQ(z80.a, 1) << slice;
        EXPECT_EQ(return_address(), 4) << slice;
    }
}

TEST(Z80, ASliceDoesNotEndOnDiEiOrAPrefix) {
    const struct {
        Bytes code;
        uint32_t cycles;
    } cases[] = {
        {{DI, INC_A}, 8},
        {{EI, DI, EI, INC_A}, 16},
        {{0xDD, 0xFD, 0xED, 0x44}, 16}, // NEG
        {{EI, HALT}, 1},                // So the next slice can begin with the interrupt.
    };
    for (const auto& c : cases) {
        start(c.code);
        run(1);
        EXPECT_EQ(std::tuple(z80.pc, z80.cycle_counter), std::tuple(c.code.size(), c.cycles));
    }

    for (const uint8_t opcode : Bytes{DI, EI, 0xDD}) {
        z80_init(z80);
        // Memory now holds nothing but an opcode on which a slice does not end. The slice must
        // still stop before long.
        z80_default_memory.fill(opcode);
        run(228);
        EXPECT_LT(z80.cycle_counter, 1000u);
    }
}

TEST(Z80, HaltWithInterruptsOffLastsUntilReset) {
    start({HALT, INC_A});
    z80_raise_irq(z80, 0xFF);
    run(228);
    run(228);
    EXPECT_EQ(z80.cycle_counter, 456u);
    EXPECT_EQ(z80.pc, 1);
}

TEST(Z80, AHandlerSeesTheTimeAndMayInterruptButNotNest) {
    start({EI, NOP, NOP, 0x32, 0x00, 0x40, INC_A}); // LD (4000h),A
    z80_map_write_byte(z80, 0x40, 0x40, [](uint16_t, uint8_t) {
        z80_raise_irq(z80, 0xFF);
        EXPECT_EQ(z80_read_cycle_counter(z80), 12u);
        z80_add_cycles(z80, 2);
        // Called from inside a slice, this must return without running anything. SP is unchanged
        // because the interrupt waits for the LD to finish.
        z80_execute(z80, 1000);
        EXPECT_EQ(z80.sp, 0x2000);
        EXPECT_EQ(z80_get_pc(z80), -1);
    });
    run(44);
    EXPECT_EQ(return_address(), 6);
    EXPECT_EQ(z80.pc, 0x39);
    EXPECT_EQ(z80.cycle_counter, 12u + 13 + 2 + 13 + 4);
}

TEST(Z80, ABlockMoveGoesOnInLaterSlices) {
    start({0xED, 0xB0, HALT});
    z80.hl = 0x100, z80.de = 0x1000, z80.bc = 0x100;
    run(101);
    // A repeating round takes 21 cycles, so a slice of 101 needs five and ends at 105. The PC is
    // back on the LDIR, so the next slice carries on: 251 rounds remain, the last of 16 cycles.
    EXPECT_EQ(z80.bc, 0x100 - 5);
    EXPECT_EQ(z80.pc, 0);
    run(250 * 21 + 16);
    EXPECT_EQ(z80.bc, 0);
    EXPECT_EQ(z80.pc, 2);
}

TEST(Z80, CodeAndWordsWrapWithTheRam) {
    start({0x34, 0x12, 0x2A, 0xFF, 0x3F}); // The operand of LD BC at the RAM's end, then LD HL,(3FFFh).
    ram.back() = 0x01;
    z80_set_pc(z80, 0x1FFF);
    run(10 + 16);
    EXPECT_EQ(z80.bc, 0x1234);
    // The low byte comes from the last byte of `ram`, the high byte from its first.
    EXPECT_EQ(z80.hl, 0x3401);

    start({0xC3, 0x04, 0x20, INC_A, 0xC3, 0x03, 0x00}); // JP into the mirror, and from there back to INC A.
    run(10 + 10 + 4);
    EXPECT_EQ(std::tuple(z80.a, z80.pc), std::tuple(1, 4));

    start({});
    run(4 * 0x10005);
    // 0x10005 steps of 4 cycles carry the PC past FFFFh and on to 5.
    EXPECT_EQ(z80.pc, 5);
}

TEST(Z80, OddSequencesAndBoundaryFlags) {
    const struct {
        Bytes code;
        int cycles, af, bc;
    } cases[] = {
        {{0xED, 0x01, 0x34, 0x12}, 4 + 10, 0x0040, 0x1234},                 // ED alone, then LD BC
        {{0xDD, 0xFD, 0xDD, 0xED, 0x44}, 12 + 8, 0x0042, 0},                // Three prefixes before NEG
        {{0x06, 0x80, 0xCB, 0x30}, 7 + 8, 0x0045, 0x0100},                  // SLL of 80h sets Z
        {{0x06, 0x01, 0xDD, 0xCB, 0x00, 0x40}, 7 + 12 + 4, 0x0010, 0x0100}, // BIT 0,B, then LD B,B
        {{0xED, 0x62}, 15, 0x0042, 0},                                      // SBC HL,HL gives zero
        {{0x3E, 0x7F, 0xED, 0x4F, 0xED, 0x5F}, 7 + 9 + 9, 0x0300, 0},       // R is 7Fh + 16 / 4, in 7 bits
    };
    for (const auto& c : cases) {
        start(c.code);
        run(c.cycles);
        EXPECT_EQ(z80.pc, c.code.size());
        EXPECT_EQ(int(z80.cycle_counter), c.cycles);
        // A is the high byte. In the last row R is read after 16 cycles: 7Fh + 4 = 83h, which 7
        // bits cut to 03h.
        EXPECT_EQ(z80_get_af(z80), c.af);
        EXPECT_EQ(z80.bc, c.bc);
    }
}

TEST(Z80, RandomProgramsKeepTime) {
    std::mt19937 random(1);
    Bytes program(ram.size());
    for (int round = 0; round < 50; ++round) {
        std::ranges::generate(program, std::ref(random));
        start(program);
        for (uint32_t target = 228; target < 100000; target += 228) {
            z80_raise_irq(z80, random());
            z80_execute(z80, target);
            // The subtraction is unsigned, so a count short of the target wraps to a huge value
            // and fails too.
            ASSERT_LT(z80.cycle_counter - target, 50u);
        }
    }
}

} // namespace
