// What random single-instruction cases miss: the illegal opcodes, division by zero, and boundary values.

#include "cpu/m68k/board.h"

#include <gtest/gtest.h>

namespace {

using enum M68kInstance;

// Checks single instructions on a Board against fixed expectations. In each test `board.step` runs
// the one instruction at START and returns its cycles, after which the test looks at the registers
// and, for a trap, at the stacked values. One board serves a whole test, so the state an
// instruction depends on is set again before each step.
constexpr uint32_t START = Board::START;

TEST(m68k_instructions, EachLineHasItsNumberOfIllegalOpcodes) {
    // Counted from the manual's encodings, less BTST #n,#imm in line 0.
    constexpr std::array<int, 16> EXPECTED = {1107, 1446, 558, 558, 2139, 512, 0,   2048,
                                              840,  328,  0,   328, 648,  328, 688, 0};
    Board board(Sub);
    M68kState fresh = m68k_get_context(board.cpu);
    fresh.a.fill(Board::STACK);
    std::array<int, 16> counts{};
    for (uint32_t opcode = 0; opcode <= 0xFFFF; ++opcode) {
        // An opcode may change any register, so each one starts from the same saved state, with
        // the address registers pointing at the stack.
        m68k_set_context(board.cpu, fresh);
        board.put(START, {uint16_t(opcode), 0x2000, 0x2000, 0x2000, 0x2000});
        board.accesses.clear();
        // Three signs together mark an illegal opcode: 34 cycles, the handler of vector 4, and a
        // stacked PC that still points at the opcode. Lines A and F count 0 because they trap
        // through vectors of their own.
        if (board.step() == 34 && board.cpu.pc == Board::handler(4) && board.stacked_pc() == START)
            ++counts[opcode >> 12];
    }
    EXPECT_EQ(counts, EXPECTED);
}

TEST(m68k_instructions, DivisionByZeroTrapsAfterTheOperand) {
    Board board(Main);
    for (const uint16_t opcode : {0x80D8, 0x81D8}) { // DIVU and DIVS (A0)+,D0
        board.put(board.cpu.pc = START, {opcode});
        board.cpu.d[0] = board.cpu.a[0] = 0x4000;
        board.cpu.sr = 0x271F;
        EXPECT_EQ(board.step(), 42u);
        EXPECT_EQ(std::tuple(board.cpu.pc, board.cpu.d[0], board.cpu.a[0]),
                  std::tuple(Board::handler(5), 0x4000, 0x4002));
        // Unlike an illegal opcode, a division stacks the address of the next instruction. The
        // postincrement has already happened, so A0 is $4002.
        EXPECT_EQ(std::tuple(board.stacked_sr(), board.stacked_pc()), std::tuple(0x271F, START + 2));
    }
}

TEST(m68k_instructions, BoundaryValues) {
    enum : uint16_t { C = 1, V = 2, Z = 4, N = 8, X = 16 };
    constexpr struct {
        uint16_t opcode, flags_before;
        uint32_t d1, d0, result;
        uint16_t flags;
    } CASES[] = {
        {0x81C1, 0, 0xFFFF, 0x80000000, 0x80000000, V}, // DIVS D1,D0
        {0x81C1, X, 0xFFFF, 0x00008000, 0x00008000, X | N},
        {0x81C1, 0, 0xFFFF, 0xFFFF8000, 0xFFFF8000, V},
        {0x81C1, 0, 7, 0xFFFFFFFB, 0xFFFB0000, Z},
        {0x80C1, 0, 0xFFFF, 0xFFFEFFFF, 0xFFFEFFFF, N}, // DIVU D1,D0
        {0x80C1, Z, 0xFFFF, 0xFFFF0000, 0xFFFF0000, V},
        {0xC0C1, 0, 0xFFFF, 0x1234FFFF, 0xFFFE0001, N},        // MULU D1,D0
        {0xC1C1, 0, 0x8000, 0x8000, 0x40000000, 0},            // MULS D1,D0
        {0xD081, 0, 0x80000000, 0x80000000, 0, X | Z | V | C}, // ADD.L D1,D0
        {0xD181, X | Z, 0xFFFFFFFF, 0, 0, X | Z | C},          // ADDX.L D1,D0
        {0xD181, X, 0xFFFFFFFF, 0, 0, X | C},
        {0x9141, X, 0, 0x8000, 0x7FFF, V},                     // SUBX.W D1,D0
        {0x4480, 0, 0, 0x80000000, 0x80000000, X | N | V | C}, // NEG.L D0
        {0x4080, X, 0, 0x80000000, 0x7FFFFFFF, X | C},         // NEGX.L D0
        {0x8101, 0, 0, 0xFF, 0x99, X | N | C},                 // SBCD D1,D0
        {0x8101, X, 0x0F, 0x10, 0xFA, X | N | C},
        {0xC101, X, 0xFF, 0xFF, 0x65, X | C},          // ABCD D1,D0
        {0x4800, X | Z, 0, 0x99, 0, X | Z | C},        // NBCD D0
        {0xE2A8, 0, 32, 0x80000001, 0, X | Z | C},     // LSR.L D1,D0
        {0xE3A0, 0, 32, 0xFFFFFFFF, 0, X | Z | V | C}, // ASL.L D1,D0
        {0xE3A0, X | C, 64, 0, 0, X | Z},
        {0xE3B0, X, 33, 5, 5, X | C}, // ROXL.L D1,D0
    };
    Board board(Main);
    for (const auto& test : CASES) {
        board.put(board.cpu.pc = START, {test.opcode});
        // The table lists D1 before D0. D1 holds the shift count, taken modulo 64: ASL by 64
        // shifts nothing and clears C, while LSR by 32 empties D0 and leaves its old bit 31 in C.
        board.cpu.d = {test.d0, test.d1};
        board.cpu.sr = test.flags_before;
        board.step();
        EXPECT_EQ(std::tuple(board.cpu.d[0], board.cpu.sr), std::tuple(test.result, test.flags))
            << &test - CASES;
    }
}

} // namespace
