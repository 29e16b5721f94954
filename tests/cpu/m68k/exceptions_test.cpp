// Reset, interrupts, trace and STOP in both instances.

#include "cpu/m68k/board.h"

#include <gtest/gtest.h>

namespace {

using enum M68kInstance;

// Runs short programs on the test board and checks the registers, stack, bus log and cycle count
// after resets, interrupts, STOP and trace. The parameterised tests run on both instances; the
// plain ones pin down what is particular to one of them. A test puts opcodes into memory, raises a
// level if it needs one and runs for a budget of cycles. The expected times build on 4 cycles for
// a NOP and 44 for an interrupt.
constexpr uint32_t START = Board::START;
constexpr uint32_t STACK = Board::STACK;
constexpr uint16_t MOVE_TO_SR = 0x46FC, STOP = 0x4E72, RTE = 0x4E73;

// Levels 1 to 7 use vectors 25 to 31, so level 4 leads to vector 28.
constexpr uint32_t level_handler(unsigned level) {
    return Board::handler(24 + level);
}

struct m68k_exceptions : testing::TestWithParam<M68kInstance> {
    Board board{GetParam()};
    // Refers into the board, so it must be declared after it.
    M68kContext& cpu = board.cpu;
};

INSTANTIATE_TEST_SUITE_P(Both, m68k_exceptions, testing::Values(Main, Sub),
                         [](const auto& info) { return info.param == Main ? "Main" : "Sub"; });

TEST_P(m68k_exceptions, ResetStartsAfreshOrHalts) {
    cpu.d[3] = cpu.inactive_sp = cpu.cycle_counter = 5;
    // The reset has to drop this level, or the step below would enter its handler instead of
    // running the NOP at START.
    m68k_raise_interrupt(cpu, 7);
    EXPECT_EQ(m68k_reset(cpu), M68K_RESET_OK);
    EXPECT_EQ(std::tuple(cpu.d[3], cpu.inactive_sp, cpu.a[7], cpu.sr), std::tuple(0, 0, STACK, 0x2700));
    board.step();
    EXPECT_EQ(cpu.pc, START + 2);

    // Address 6 holds the low word of the start address, which becomes odd.
    board.put(6, {START + 1});
    EXPECT_EQ(m68k_reset(cpu), M68K_RESET_ODD_PC);
    EXPECT_EQ(board.run(100), M68K_EXEC_HALTED);

    board.put(6, {START});
    // The reset vectors take up bytes 0 to 7, so a region whose last byte is 6 cuts them short.
    board.regions[0].last = 6;
    EXPECT_EQ(m68k_reset(cpu), M68K_RESET_FAILED);
    EXPECT_EQ(board.run(100), M68K_EXEC_HALTED);
    // The 5 set above plus 4 for the single NOP: a reset keeps the counter, and a halted processor
    // adds nothing.
    EXPECT_EQ(cpu.cycle_counter, 9u);
}

TEST_P(m68k_exceptions, ResetInstructionWithoutCallbackEndsTheSlice) {
    cpu.reset_callback = nullptr;
    // 0x4E70 is RESET. The run returns its address and does not move past it, so the second run
    // stops there again, and the NOP's 4 cycles are all that is counted.
    board.put(START, {NOP, 0x4E70});
    EXPECT_EQ(board.run(100), START + 2);
    EXPECT_EQ(board.run(100), START + 2);
    EXPECT_EQ(cpu.cycle_counter, 4u);
}

TEST_P(m68k_exceptions, AnInterruptWaitsUntilTheMaskAdmitsIt) {
    const M68kFetchRegion user_regions[] = {{START, START + 0xFF, &board.memory[START]}, {}};
    cpu.user_maps = {user_regions};
    cpu.inactive_sp = 0x4000;
    // The first mask of 4 still holds level 4 back. The second value lowers the mask to 3 and also
    // enters user mode, so the interrupt has to switch stacks and fetch maps.
    board.put(START, {MOVE_TO_SR, 0x2400, MOVE_TO_SR, 0x0315});
    m68k_raise_interrupt(cpu, 4);
    // Two moves to SR, the interrupt, and two NOPs of the handler, which put the program counter 4
    // bytes into it.
    board.run(16 + 16 + 44 + 8);
    EXPECT_EQ(cpu.pc, level_handler(4) + 4);
    EXPECT_EQ(std::tuple(cpu.sr, cpu.a[7], cpu.inactive_sp), std::tuple(0x2415, STACK - 6, 0x4000));
    EXPECT_EQ(std::tuple(board.stacked_sr(), board.stacked_pc()), std::tuple(0x0315, START + 8));
    // The vector is read first, at 4 * 28 = 0x70; then the program counter is pushed, and SR ends
    // up lowest. Instruction fetches do not pass the bus and are not logged.
    EXPECT_EQ(board.accesses,
              (std::vector<BusAccess>{
                  {'R', 0x70}, {'R', 0x72}, {'W', STACK - 4}, {'W', STACK - 2}, {'W', STACK - 6}}));

    board.put(cpu.pc, {RTE});
    board.step();
    // RTE goes back to user mode, so the user stack and the user fetch map must be in force again.
    EXPECT_EQ(std::tuple(cpu.pc, cpu.a[7], cpu.maps.fetch), std::tuple(START + 8, 0x4000, user_regions));
}

TEST_P(m68k_exceptions, AnInterruptFromADeviceFollowsTheInstruction) {
    cpu.sr = 0x2000;
    board.put(START, {0x4A50}); // TST.W (A0)
    board.on_access = [&] {
        // Limited to the first access, since the interrupt's own vector read and pushes call the
        // hook as well.
        if (board.accesses.size() == 1) m68k_raise_interrupt(cpu, 2);
    };
    board.run(100);
    EXPECT_EQ(board.stacked_pc(), START + 2);
    // TST takes 8 cycles and the interrupt 44. The remaining 48 run 12 NOPs of 2 bytes, which is
    // 24 bytes, or half the cycles.
    EXPECT_EQ(std::tuple(cpu.cycle_counter, cpu.pc), std::tuple(100, level_handler(2) + (100 - 8 - 44) / 2));
}

// The mask is 7 after the reset, yet level 7 gets through. Running on for 40 cycles shows that one
// raise pushes just one frame of 6 bytes.
TEST_P(m68k_exceptions, LevelSevenIsTakenOnceForEachRaise) {
    for (uint32_t frames = 1; frames <= 2; ++frames) {
        m68k_raise_interrupt(cpu, 7);
        // Only the sub instance goes on to an instruction when the interrupt has used up the slice.
        EXPECT_EQ(board.step(), GetParam() == Main ? 44u : 48u);
        board.run(40);
        EXPECT_EQ(cpu.a[7], STACK - 6 * frames);
    }
}

TEST_P(m68k_exceptions, AnInterruptCanBeTakenBetweenSlices) {
    cpu.sr = 0x230A;
    m68k_take_interrupt_now(cpu);
    // With nothing pending the call leaves the registers and the counter alone.
    EXPECT_EQ(std::tuple(cpu.pc, cpu.sr, cpu.cycle_counter), std::tuple(START, 0x230A, 0));
    m68k_raise_interrupt(cpu, 5);
    m68k_take_interrupt_now(cpu);
    EXPECT_EQ(std::tuple(cpu.pc, cpu.sr, cpu.cycle_counter), std::tuple(level_handler(5), 0x250A, 44));
    EXPECT_EQ(board.stacked_sr(), 0x230A);
}

TEST_P(m68k_exceptions, AnUnmappedInterruptHandlerIsAFetchFault) {
    // The region ends right below the first handler at 0x10000, while the vectors can still be
    // read over the bus.
    board.regions[0].last = 0xFFFF;
    m68k_raise_interrupt(cpu, 7);
    board.run(1000);
    // The fault is reported by the run after the one that took the interrupt, and it adds no
    // cycles to the 44.
    EXPECT_EQ(board.run(1000), M68K_EXEC_FETCH_FAULT);
    EXPECT_EQ(std::tuple(cpu.pc, cpu.cycle_counter), std::tuple(level_handler(7), 44));
}

TEST_P(m68k_exceptions, StopWaitsForAnyRaise) {
    board.put(START, {STOP, 0x2700, STOP, 0x2000});
    // The limit is an absolute cycle count. STOP uses up the slice exactly, and the next call
    // reports that the processor is stopped.
    EXPECT_EQ(m68k_execute(cpu, 9001), M68K_EXEC_DONE);
    EXPECT_EQ(cpu.cycle_counter, 9001u);
    EXPECT_EQ(m68k_execute(cpu, 10000), M68K_EXEC_STOPPED);
    EXPECT_EQ(std::tuple(cpu.pc, cpu.cycle_counter), std::tuple(START + 4, 10000));

    // The level is masked, but ends the first STOP; the second admits it.
    m68k_raise_interrupt(cpu, 3);
    m68k_execute(cpu, 10100);
    // The second STOP uses up the slice to 10100 before the interrupt adds its 44.
    EXPECT_EQ(std::tuple(cpu.pc, cpu.cycle_counter), std::tuple(level_handler(3), 10144));
    EXPECT_EQ(board.stacked_pc(), START + 8);
    EXPECT_EQ(board.run(1), M68K_EXEC_DONE);
}

TEST(m68k_interrupts, MainInstanceHoldsOneLevelAndAcknowledges) {
    Board board(Main);
    board.cpu.sr = 0x2000;
    board.put(level_handler(6), {RTE});
    m68k_raise_interrupt(board.cpu, 7);
    // Level 7 would pass any mask, so the step runs the NOP at START only if the level was really
    // withdrawn.
    m68k_withdraw_interrupt(board.cpu);
    board.step();

    m68k_raise_interrupt(board.cpu, 5);
    // Replaces level 5. The vector 64 has no effect here: the processor reaches the RTE in the
    // handler of level 6.
    m68k_raise_interrupt(board.cpu, 6, 64);
    // The acknowledge of level 6 answers with 4, which becomes the held level and is taken after
    // the RTE: 44 + 20 + 44 cycles.
    board.still_requested = 4;
    board.run(44 + 20 + 44);
    EXPECT_EQ(std::tuple(board.cpu.pc, board.cpu.int_state[0]), std::tuple(level_handler(4), 0));
    EXPECT_EQ(board.stacked_pc(), START + 2);
}

TEST(m68k_interrupts, SubInstanceHoldsEveryLevelWithItsVector) {
    Board board(Sub);
    // Levels run from 1 to 7, and 256 lies past the last vector, 255.
    for (const auto& [level, vector] : {std::pair(0, 0), {8, 0}, {1, 256}, {1, -3}})
        EXPECT_EQ(m68k_raise_interrupt(board.cpu, level, vector), M68K_RAISE_BAD_ARGUMENT);
    EXPECT_EQ(m68k_raise_interrupt(board.cpu, 1), M68K_RAISE_OK);
    EXPECT_EQ(m68k_raise_interrupt(board.cpu, 5, 200), M68K_RAISE_OK);
    EXPECT_EQ(m68k_raise_interrupt(board.cpu, 5, 100), M68K_RAISE_ALREADY_PENDING);
    EXPECT_EQ(m68k_raise_interrupt(board.cpu, 3, M68K_INT_SPURIOUS), M68K_RAISE_OK);
    // The highest level goes first: 5 with its vector 200, as the refused second raise did not
    // change it, then 3 with the spurious vector 24, then 1 with its own vector 25.
    for (const unsigned vector : {200, 24, 25}) {
        // Each interrupt raises the mask to its level, which would hold back the lower ones.
        board.cpu.sr = 0x2000;
        board.step();
        EXPECT_EQ(board.cpu.pc, Board::handler(vector) + 2);
    }
    EXPECT_EQ(board.cpu.int_state[0], 0);
}

TEST(m68k_trace, MainInstanceIgnoresIt) {
    Board board(Main);
    board.cpu.sr = 0xA700;
    board.run(40);
    // 40 cycles run 10 NOPs, or 20 bytes, although the trace bit is set throughout.
    EXPECT_EQ(std::tuple(board.cpu.pc, board.cpu.sr), std::tuple(START + 20, 0xA700));
}

TEST(m68k_trace, FollowsEachInstructionThatStartsWithIt) {
    Board board(Sub);
    // The first move starts without the trace bit and is not traced. The NOP, the STOP, which the
    // trace also ends, and the second move start with it, although that move clears it. The
    // program then loops on a branch to itself.
    board.put(START, {MOVE_TO_SR, 0xA700, NOP, STOP, 0xA700, MOVE_TO_SR, 0x2700, NOP, 0x60FE});
    // SR lies at 0(A7) and the program counter at 2(A7), so 4(A7) is its low word, enough for
    // addresses this low. Each trace thus leaves one word at A0.
    board.put(Board::handler(9), {0x30EF, 0x0004, RTE}); // MOVE.W 4(A7),(A0)+
    board.cpu.a[0] = 0x4000;
    board.run(10000);
    EXPECT_EQ(board.cpu.a[0], 0x4006u);
    EXPECT_EQ(std::tuple(board.word(0x4000), board.word(0x4002), board.word(0x4004)),
              std::tuple(START + 6, START + 10, START + 14));
}

TEST(m68k_trace, YieldsToATrapAndLiesUnderAnInterrupt) {
    Board board(Sub);
    board.put(START, {0x4E4F, 0x4A50}); // TRAP #15; TST.W (A0)
    board.cpu.sr = 0xA000;
    // The time of the trap alone: no trace exception is added, and the processor stands at vector
    // 32 + 15 = 47.
    EXPECT_EQ(board.step(), 34u);
    EXPECT_EQ(board.cpu.pc, Board::handler(47));

    board.cpu.pc = START + 2;
    board.cpu.sr = 0xA000;
    board.on_access = [&] {
        // A0 is 0, so this matches the read made by TST and raises the level while that
        // instruction runs.
        if (board.accesses.back().address == 0) m68k_raise_interrupt(board.cpu, 1);
    };
    EXPECT_EQ(board.step(), 8u + 34 + 44);
    // The trace is taken first and the interrupt on top of it, so the interrupt will return to the
    // start of the trace handler.
    EXPECT_EQ(std::tuple(board.cpu.pc, board.stacked_pc()), std::tuple(level_handler(1), Board::handler(9)));
}

} // namespace
