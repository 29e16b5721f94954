// Slices and their cycle accounting, fetch regions, the order of bus accesses, and compiled programs.

#include "cpu/m68k/board.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

#include "../../../roms/m68k/workload.c"

using enum M68kInstance;
using Accesses = std::vector<BusAccess>;

// Runs short 68000 programs on a Board and checks what a slice leaves behind: the cycle count, the
// PC, registers and the logged bus accesses. A typical test writes opcode words at START, has them
// run and compares the outcome with figures worked out by hand. `m68k_execute` takes an absolute
// target for the cycle counter, while `board.run` measures from the current count. Accesses on the
// bus go to `board.accesses` and can call `on_access`, through which a test plays a device;
// directly mapped pages bypass both.
constexpr uint32_t START = Board::START;

TEST(m68k_execution, CompiledProgramsGiveTheResultsOfTheHost) {
    uint32_t expected[M68K_WORKLOAD_RESULT_COUNT];
    m68k_workload_run(expected);
    Bytes rom = read_bytes(built_rom("tests/m68k_workload.bin"));
    swap_host_words(rom);

    for (const M68kInstance instance : {Main, Sub}) {
        Board board(instance);
        std::ranges::copy(rom, board.memory.begin());
        if (instance == Main) board.map_work_ram();
        ASSERT_EQ(m68k_reset(board.cpu), M68K_RESET_OK);
        EXPECT_EQ(board.run(100'000'000), M68K_EXEC_DONE);
        // The long slice would report DONE even if the program had not finished, so a second,
        // minimal slice has to show that the CPU has stopped.
        EXPECT_EQ(board.run(1), M68K_EXEC_STOPPED);
        for (int i = 0; i < M68K_WORKLOAD_RESULT_COUNT; ++i)
            EXPECT_EQ(board.long_word(M68K_WORKLOAD_RAM + 4 * i), expected[i]) << "result " << i;
    }
}

TEST(m68k_execution, OvershootShortensTheNextSlice) {
    Board board(Main);
    board.put(START, {0x303C, 0x1234}); // MOVE.W #$1234,D0 takes 8 cycles, and each NOP after it 4.
    EXPECT_EQ(m68k_execute(board.cpu, 0), M68K_EXEC_NOTHING_TO_DO);
    // Instructions are not split: a target of 3 runs the whole MOVE. The overshoot stays in the
    // counter, so the target of 8 below is already met.
    EXPECT_EQ(m68k_execute(board.cpu, 3), M68K_EXEC_DONE);
    EXPECT_EQ(board.cpu.cycle_counter, 8u);
    EXPECT_EQ(m68k_execute(board.cpu, 8), M68K_EXEC_NOTHING_TO_DO);
    m68k_add_cycles(board.cpu, 80);
    // The count is now 8 + 80 = 88, which leaves 12 cycles, or three NOPs.
    m68k_execute(board.cpu, 100);
    EXPECT_EQ(board.cpu.pc, START + 4 + 3 * 2);
    EXPECT_EQ(m68k_query_cycle_counter(board.cpu, true), 100u);
    EXPECT_EQ(m68k_query_cycle_counter(board.cpu, false), 0u);

    // A slice too long for a signed count runs one instruction.
    m68k_execute(board.cpu, 0x80000001);
    EXPECT_EQ(board.cpu.cycle_counter, 4u);
}

TEST(m68k_execution, DevicesSeeTheCountAndThePcOfTheirAccess) {
    Board board(Main);
    // NOP; TST.W $100.W; MOVEM.W D0-D1,(A0); MOVEM.W D0-D1,-(A7)
    board.put(START, {NOP, 0x4A78, 0x0100, 0x4890, 0x0003, 0x48A7, 0xC000});
    std::vector<std::pair<uint32_t, uint32_t>> seen;
    board.on_access = [&] {
        seen.emplace_back(m68k_read_cycle_counter(board.cpu), m68k_get_pc(board.cpu) - START);
    };
    m68k_add_cycles(board.cpu, 1000);
    board.run(5000);
    // The TST is seen at 1000 + 4, after the NOP but before its own 12 cycles are charged, and
    // with the PC already past its extension word. The two transfers of each MOVEM lie 4 cycles
    // apart, so the count must move on within the instruction.
    EXPECT_EQ(seen, (decltype(seen){{1004, 6}, {1016, 10}, {1020, 10}, {1036, 14}, {1040, 14}}));
}

TEST(m68k_execution, DevicesCanChangeTheSlice) {
    // Undisturbed, NOP and TST take 4 + 8 cycles and leave 88 for 22 NOPs. Consuming 40 leaves 48,
    // so 12 NOPs; consuming 500 ends at 512. Taking the counter removes the 4 cycles counted
    // before the access but does not lengthen the slice: still 22 NOPs, with a count of 96.
    const struct {
        void (*act)(M68kContext&);
        uint32_t cycles, nops;
    } cases[] = {
        {[](M68kContext&) {}, 100, 22},
        {[](M68kContext& cpu) { m68k_end_slice(cpu); }, 12, 0},
        {[](M68kContext& cpu) { m68k_consume_cycles(cpu, 40); }, 100, 12},
        {[](M68kContext& cpu) { m68k_consume_cycles(cpu, 500); }, 512, 0},
        {[](M68kContext& cpu) { m68k_take_cycle_counter(cpu); }, 96, 22},
        {[](M68kContext& cpu) { m68k_raise_interrupt(cpu, 2); }, 100, 22},
        {[](M68kContext& cpu) { EXPECT_EQ(m68k_reset(cpu), M68K_RESET_FAILED); }, 100, 22},
    };
    for (const auto& test : cases) {
        Board board(Main);
        board.put(START, {NOP, 0x4A50}); // TST.W (A0)
        board.on_access = [&] { test.act(board.cpu); };
        EXPECT_EQ(board.run(100), M68K_EXEC_DONE);
        EXPECT_EQ(board.cpu.cycle_counter, test.cycles) << &test - cases;
        EXPECT_EQ(board.cpu.pc, START + 4 + 2 * test.nops) << &test - cases;
    }
}

// Such loops are cut short inside a slice, which must not show.
TEST(m68k_execution, WaitingLoopsEndWhereSingleStepsDo) {
    const std::vector<uint16_t> loops[] = {
        {0x60FE},                                 // BRA to itself
        {0x4A38, 0xF000, 0x67FA},                 // TST.B $F000.W; BEQ
        {0x0C79, 0x0001, 0x00FF, 0xF000, 0x66F6}, // CMPI.W #1,$FFF000; BNE
        {0x3011, 0x6AFC},                         // MOVE.W (A1),D0; BPL
        {0x4A11, 0x6700, 0xFFFC},                 // TST.B (A1); BEQ.W
        {0x3011, 0xB240, 0x67FA},                 // MOVE.W (A1),D0; CMP.W D0,D1; BEQ
        {0x3011, 0x0240, 0x0008, 0x67F8},         // MOVE.W (A1),D0; ANDI.W #8,D0; BEQ
        {0x3409, 0x3001, 0x3202, 0x3403, 0x66F8}, // A value is handed from register to register.
        {0x4A10, 0x67FC},                         // TST.B (A0); BEQ, on a device
        {0x4A19, 0x67FC},                         // TST.B (A1)+; BEQ, which moves on
        {0x4A11, 0x5280, 0x66FA},                 // TST.B (A1); ADDQ.L #1,D0; BNE, which counts
        {0x4A11, 0x66FC, 0x5280, 0x60FA}, // The branch is reached with the flags of another instruction.
    };
    Board board(Main);
    board.map_work_ram();
    for (const auto& loop : loops) {
        board.put(START, loop);
        // Starts afresh and brings the count to the target, either in one slice or in slices of
        // one cycle, which run an instruction each.
        const auto outcome = [&](uint32_t target, bool stepping) {
            m68k_reset(board.cpu);
            m68k_take_cycle_counter(board.cpu);
            board.cpu.a[1] = 0xFFF000;
            board.accesses.clear();
            while (board.cpu.cycle_counter < target)
                board.run(stepping ? 1 : target);
            const M68kContext& cpu = board.cpu;
            // The number of accesses is compared too, so that reads left out of a loop on a device
            // show up even where count and registers agree.
            return std::tuple(cpu.cycle_counter, cpu.pc, cpu.sr, cpu.d, cpu.a, board.accesses.size());
        };
        // Goes cycle by cycle up to 200, to end slices at each point of a round, and then on to a
        // few long targets such as 1197.
        for (uint32_t target = 1; target < 5000; target += target < 200 ? 1 : 997)
            ASSERT_EQ(outcome(target, false), outcome(target, true)) << &loop - loops << " to " << target;
    }
}

TEST(m68k_execution, InstancesDifferInTheirBusAccesses) {
    // Capitals mark word accesses and small letters byte accesses. With A7 at $200, a pushed long
    // word has its high half at $1FC and its low half at $1FE.
    const Accesses high_first = {{'W', 0x1FC}, {'W', 0x1FE}}, low_first = {{'W', 0x1FE}, {'W', 0x1FC}};
    const struct {
        std::vector<uint16_t> code;
        Accesses main, sub;
    } cases[] = {
        {{0x2F00}, low_first, high_first},                                      // MOVE.L D0,-(A7)
        {{0x4850}, low_first, high_first},                                      // PEA (A0)
        {{0x4E90}, low_first, high_first},                                      // JSR (A0)
        {{0x6110}, low_first, high_first},                                      // BSR
        {{0x4E56, 0}, low_first, high_first},                                   // LINK A6
        {{0x48E7, 0x8000}, high_first, high_first},                             // MOVEM.L D0,-(A7)
        {{0x42AF, 0xFFFC}, high_first, high_first},                             // CLR.L -4(A7) does not read.
        {{0x4AA7}, {{'R', 0x1FE}, {'R', 0x1FC}}, {{'R', 0x1FC}, {'R', 0x1FE}}}, // TST.L -(A7)
        {{0x4AD7}, {{'r', 0x200}}, {{'r', 0x200}, {'w', 0x200}}},               // TAS (A7)
        {{0x4A6F, 1}, {{'R', 0x201}}, {{'R', 0x201}}},                          // TST.W 1(A7)
        {{0x4AB8, 0xFFFE}, {{'R', 0}}, {{'R', 0xFFFFFE}, {'R', 0}}},            // TST.L -2.W
        {{0x4A38, 0x8000}, {}, {{'r', 0xFF8000}}},                              // TST.B $8000.W
    };
    for (const M68kInstance instance : {Main, Sub}) {
        Board board(instance);
        // Directly mapped work RAM stays out of the log. So on the main instance TST.B $8000.W,
        // which reads $FF8000, logs nothing, and TST.L -2.W shows only its second word, which
        // wraps to address 0.
        if (instance == Main) board.map_work_ram();
        for (const auto& test : cases) {
            board.put(board.cpu.pc = START, test.code);
            board.cpu.a[7] = 0x200;
            board.accesses.clear();
            board.step();
            EXPECT_EQ(board.accesses, instance == Main ? test.main : test.sub) << std::hex << test.code[0];
        }
    }
}

TEST(m68k_execution, DirectPagesRepeatAndStayInsideTheirMemory) {
    Board board(Main);
    Bytes ram(M68K_PAGE_SIZE);
    m68k_map_direct(board.cpu, M68K_MAIN_FAST_RAM_START, M68K_ADDRESS_MASK, ram, M68kDirect::ReadWrite);
    m68k_map_direct(board.cpu, 0x200000, 0x20FFFF, ram, M68kDirect::Read);
    board.cpu.d[0] = 0x11223344;
    // An odd address acts on the word at the even address below. The long write thus puts 1122 in
    // the last word of `ram` and 3344 in the next repeat, which is the first word again. A1 and A2
    // read the two back through other mappings.
    board.cpu.a = {0xE0FFFF, 0xFFFFFF, 0x200000};
    // MOVE.L D0,(A0); MOVE.W (A1),D1; MOVE.W (A2),D2; CLR.W (A2)
    board.put(START, {0x2080, 0x3211, 0x3412, 0x4252});
    board.run(40);
    EXPECT_EQ(board.cpu.d[1], 0x1122u);
    EXPECT_EQ(board.cpu.d[2], 0x3344u);
    // The page at $200000 is mapped for reads alone, so the CLR still goes to the bus.
    EXPECT_EQ(board.accesses, (Accesses{{'W', 0x200000}}));
}

TEST(m68k_execution, AnUnmappedPcEndsTheSlice) {
    const std::pair<std::vector<uint16_t>, uint32_t> cases[] = {
        {{0x4EF8, 0x1008}, 10}, // JMP
        {{0x6006}, 10},         // BRA
        {{NOP, NOP, NOP, NOP}, 16},
    };
    Board board(Main);
    board.regions[0].last = START + 7;
    for (const auto& [code, cycles] : cases) {
        board.put(board.cpu.pc = START, code);
        EXPECT_EQ(board.run(10000), M68K_EXEC_DONE);
        // The first slice ran something and reports DONE although it ended early. The fault comes
        // from the next one, which cannot begin and adds no cycles.
        EXPECT_EQ(board.run(10000), M68K_EXEC_FETCH_FAULT);
        EXPECT_EQ(board.cpu.pc, START + 8);
        EXPECT_EQ(m68k_take_cycle_counter(board.cpu), cycles);
    }
}

TEST(m68k_execution, FetchFollowsTheRegions) {
    Board board(Main);
    // The first region hides part of the second. An instruction straddles their border.
    board.put(0x5000, {0x5678, 0x4EB9, 0x0100, 0x0801}); // ... JSR $1000801
    board.put(START, {0x203C, 0x1234});                  // MOVE.L #$1234....,D0
    board.put(0x800, {0x7207});                          // MOVEQ #7,D1
    // START + 4 to START + 11 are fetched from $5000, so the MOVE gets its last word, $5678, from
    // there. The JSR fills the other three words and returns to START + 12.
    board.regions = {{{START + 4, START + 11, &board.memory[0x5000]},
                      {0, START + 3, board.memory.data()},
                      {0, M68K_ADDRESS_MASK, board.memory.data()}}};
    board.run(12 + 20 + 4);
    EXPECT_EQ(board.cpu.d[0], 0x12345678u);
    EXPECT_EQ(board.cpu.d[1], 7u);
    // The PC keeps its odd bit and the bits above the 24-bit address, though the MOVEQ itself was
    // fetched from $800.
    EXPECT_EQ(board.cpu.pc, 0x1000803u);
    EXPECT_EQ(board.long_word(Board::STACK - 4), START + 12);

    EXPECT_EQ(m68k_fetch_word(board.cpu, START + 4), 0x5678u);
    board.regions[2] = {};
    EXPECT_EQ(m68k_fetch_word(board.cpu, START + 12), M68K_NO_WORD);
}

// The sanitizers watch the edges of these small regions.
TEST(m68k_execution, RandomCodeStaysInsideItsMemory) {
    std::mt19937 random(1);
    for (const M68kInstance instance : {Main, Sub}) {
        Board board(instance);
        board.map_work_ram();
        for (int round = 0; round < 20000; ++round) {
            Bytes code(1 + random() % 40);
            std::ranges::generate(code, std::ref(random));
            // The region is exactly as long as the heap buffer, so a fetch one byte too far leaves
            // the allocation.
            board.regions[0] = {START, uint32_t(START + code.size() - 1), code.data()};
            std::ranges::generate(board.cpu.d, std::ref(random));
            board.cpu.pc = START + random() % code.size();
            board.cpu.int_state = {};
            board.accesses.clear();
            ASSERT_EQ(board.run(300), M68K_EXEC_DONE);
        }
    }
}

} // namespace
