// The Genesis Z80 against the third-party single-instruction cases.
#include "cpu/z80/z80.h"
#include "support/z80_vectors.h"

using enum Z80Vector::Register;

namespace {

constexpr uint8_t XY = Z80_FLAGS_XY;

void expect_zero_in_register(Z80Expectation& e) {
    constexpr int PAIRS[] = {BC, DE, HL, AF};
    const int code = std::stoi(e.name.substr(2, 2), nullptr, 16) >> 3 & 7;
    const bool high = code % 2 == 0 || code == 7;
    if (code != 6) e.registers_after[PAIRS[code / 2]] &= high ? 0x00FF : 0xFF00;
    e.set_flags(0xFF & ~Z80_FLAG_C, Z80_FLAG_Z | Z80_FLAG_PV);
}

void expect_zero_in_memory(Z80Expectation& e) {
    for (VectorByte& byte : e.ram_after)
        if (byte.address == e.registers_before[HL]) byte.value = 0;
    e.set_flags(Z80_FLAG_H | Z80_FLAG_N | Z80_FLAG_C, 0);
}

void expect_plain_block_io_flags(Z80Expectation& e) {
    e.set_flags(Z80_FLAG_PV, std::popcount(e.registers_after[BC] >> 8) % 2 == 0 ? 0xFF : 0);
    e.set_flags(Z80_FLAG_H, e.registers_after[AF] & Z80_FLAG_C ? 0xFF : 0);
}

void expect_zero_in_a(Z80Expectation& e) {
    e.registers_after[AF] &= 0xFF;
    e.set_flags(Z80_FLAG_S | Z80_FLAG_Z | XY, Z80_FLAG_Z);
}

void expect_following_nop(Z80Expectation& e) {
    e.registers_after[PC] = uint16_t(e.registers_after[PC] + 1);
    e.cycles += 4;
}

// Every way in which this Z80 differs from the real chip.
const Z80Difference DIFFERENCES[] = {
    // Flag bits 3 and 5: cleared by BIT, taken from A alone by SCF, left by CCF and the block instructions.
    {"cb[4-7]? ?dcb[4-7][6e]", [](auto& e) { e.set_flags(XY, 0); }},
    {"37 [df]d37", [](auto& e) { e.set_flags(XY, e.registers_before[AF] >> 8); }},
    {"3f [df]d3f ed[ab]?", [](auto& e) { e.keep_flags(XY); }},
    // SLL sets P/V, and judges Z before it sets bit 0.
    {"cb3[0-7] ?dcb3[0-7]", [](auto& e) { e.set_flags(Z80_FLAG_PV, 0xFF), e.ignored_flags = Z80_FLAG_Z; }},

    // There are no ports. Block I/O takes P/V from B alone, and H is always C.
    {"*", [](auto& e) { e.port_writes.clear(); }},
    {"db [df]ddb", [](auto& e) { e.registers_after[AF] = e.registers_before[AF]; }},
    {"ed[4-7][08]", expect_zero_in_register},
    {"ed[ab][2a]", expect_zero_in_memory},
    {"ed[ab][23ab]", expect_plain_block_io_flags},

    // R follows the cycle counter, and LD A,I and LD A,R show the flip-flop that admits interrupts.
    {"ed5f", expect_zero_in_a},
    {"ed5[7f]", [](auto& e) { e.set_flags(Z80_FLAG_PV, e.registers_before[IFF1] ? 0xFF : 0); }},

    // Undefined opcodes leave their last byte to be run next; indexed BIT then tests a register.
    {"ed7[7f]", [](auto& e) { e.do_nothing(1, 4); }},
    {"?dcb[4-7][!6e]", [](auto& e) { e.do_nothing(3, 12), e.ignored_flags = 0xFF & ~Z80_FLAG_C; }},

    // A slice does not end on DI or EI, so the NOP after them runs too.
    {"f[3b] [df]df[3b]", expect_following_nop},

    // Cycles: RET cc taken, DJNZ not taken, indexed INC, DEC and shifts, the last round of CPIR and CPDR,
    // and HALT, which takes the rest of a slice of one cycle.
    {"[c-f][08] [df]d[c-f][08]", [](auto& e) { e.cycles += e.cycles >= 11 ? 6 : 0; }},
    {"10 [df]d10", [](auto& e) { e.cycles += e.registers_after[BC] >> 8 == 0 ? 2 : 0; }},
    {"[df]d3[45]", [](auto& e) { e.cycles += 3; }},
    {"?dcb[0-3]?", [](auto& e) { e.cycles += 4; }},
    {"edb[19]", [](auto& e) { e.cycles += e.repeats() ? 0 : 2; }},
    {"76 [df]d76", [](auto& e) { e.cycles = 1; }},
};

Z80Context context;

// The context names the two flip-flops the other way round.
Z80Outcome run_instruction(const VectorCase& vector) {
    z80_reset(context);
    z80_clear_cycle_counter(context);
    static_cast<Z80Registers&>(context) = z80_vector_registers(vector);
    context.iff2 = vector.registers_before[IFF1] ? Z80_IFF_SET : 0;
    context.iff1 = vector.registers_before[IFF2] ? Z80_IFF_SET : 0;
    context.im = vector.registers_before[IM];
    z80_execute(context, 1);
    return {context, context.iff2 != 0, context.iff1 != 0, context.im, int(context.cycle_counter), {}};
}

using z80_vectors = VectorTest;

TEST_F(z80_vectors, EveryCasePassesButForTheKnownDifferences) {
    z80_init(context);
    run_cases("z80", [](const VectorCase& vector) {
        return z80_vector_check(vector, DIFFERENCES, z80_default_memory, run_instruction);
    });
}

} // namespace
