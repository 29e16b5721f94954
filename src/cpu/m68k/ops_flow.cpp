// Branches, jumps, calls and returns, and the other users of conditions: DBcc and Scc.

#include "cpu/m68k/dispatch.h"

#include <algorithm>

namespace {

constexpr int BRANCH_CYCLES = 10;
constexpr int CALL_CYCLES = 8; // On top of the branch or jump.
constexpr M68kFormCycles JMP_CYCLES = {0, 0, 8, 0, 0, 10, 14, 10, 12, 10, 14, 0};

// A displacement is the opcode's low byte, or the next word when that byte is 0. Both count from that word.
template <class Displacement>
inline uint32_t branch_target(M68kContext& cpu, M68kInstruction& op) {
    if (sizeof(Displacement) == 1) return m68k_pc(cpu, op) + int8_t(op.opcode);
    return m68k_address<M68kForm::Pcdi>(cpu, op, 0);
}

// BRA is the branch whose condition always holds.
template <M68kCondition condition, class Displacement>
M68kCycles m68k_op_bcc(M68kContext& cpu, M68kInstruction& op) {
    const uint32_t target = branch_target<Displacement>(cpu, op);
    if (!m68k_holds<condition>(cpu.flags)) return sizeof(Displacement) == 1 ? 8 : 12;
    m68k_jump(op, target);
    return BRANCH_CYCLES;
}

// A branch to itself waits for an interrupt, so all its passes until the countdown runs out are made at once.
M68kCycles m68k_op_bra_self(M68kContext& cpu, M68kInstruction& op) {
    m68k_jump(op, m68k_pc(cpu, op) - 2);
    return (std::max<M68kCycles>(cpu.countdown, 0) / BRANCH_CYCLES + 1) * BRANCH_CYCLES;
}

// The length of an instruction that only looks at a data register or a fixed place in memory, loads from
// such a place, or masks a register: running any row of these again changes nothing. 0 for any other.
unsigned test_length(uint16_t opcode) {
    using enum M68kForm;
    constexpr unsigned FIXED = M68K_FORMS<Ai, Di, Aw, Al>, REGISTER = M68K_FORMS<D>,
                       EITHER = FIXED | REGISTER;
    static constexpr struct {
        uint16_t mask, opcode, length, forms;
    } TESTS[] = {
        {0xFF80, 0x4A00, 2, EITHER},   {0xFFC0, 0x4A80, 2, EITHER},   // TST
        {0xFF80, 0x0C00, 4, EITHER},   {0xFFC0, 0x0C80, 6, EITHER},   // CMPI
        {0xF180, 0xB000, 2, EITHER},   {0xF1C0, 0xB080, 2, EITHER},   // CMP
        {0xF1C0, 0x0100, 2, EITHER},   {0xFFC0, 0x0800, 4, EITHER},   // BTST
        {0xF1C0, 0x1000, 2, FIXED},    {0xE1C0, 0x2000, 2, FIXED},    // MOVE to Dn
        {0xFF80, 0x0200, 4, REGISTER}, {0xFFC0, 0x0280, 6, REGISTER}, // ANDI
    };
    const unsigned mode = bit_field(opcode, 3, 3);
    const auto form = M68kForm(mode < unsigned(Aw) ? mode : mode + bit_field(opcode, 0, 3));
    for (const auto& test : TESTS)
        if ((opcode & test.mask) == test.opcode && bit(test.forms, unsigned(form)))
            return test.length + (form == Al ? 4 : form == Di || form == Aw ? 2 : 0);
    return 0;
}

std::array<uint8_t, 0x10000> test_lengths;    // By opcode.
constexpr uint32_t LONGEST_WAITING_LOOP = 12; // In bytes, without its branch.

// Whether the `length` bytes before a branch lie in the window and are all tests.
inline bool follows_only_tests(const M68kWindow& window, const uint8_t* branch, ptrdiff_t length) {
    if (branch - window.code < length) return false;
    while (length > 0) {
        const int step = test_lengths[load_host16(branch - length)];
        if (step == 0) return false;
        length -= step;
    }
    return length == 0;
}

// Games spend much of a frame in a loop of a test or two and a branch, waiting for an interrupt or another
// processor to change a variable. Once a whole pass has been made without a bus call, nothing can end the
// loop while the countdown lasts, so the passes that fit in it are made at once.
template <M68kCondition condition, class Displacement>
M68kCycles m68k_op_bcc_back(M68kContext& cpu, M68kInstruction& op) {
    constexpr bool SHORT = sizeof(Displacement) == 1;
    const uint32_t loop_length = -2 - (SHORT ? int8_t(op.opcode) : int16_t(load_host16(op.words)));
    if (SHORT || loop_length <= LONGEST_WAITING_LOOP) {
        M68kCycles& last_pass = cpu.window.last_pass;
        if (!m68k_holds<condition>(cpu.flags) || last_pass < 0)
            last_pass = 0;
        else if (last_pass > 0)
            last_pass = cpu.countdown %= last_pass - cpu.countdown;
        else if (follows_only_tests(cpu.window, op.words - 2, loop_length))
            last_pass = cpu.countdown;
    }
    return m68k_op_bcc<condition, Displacement>(cpu, op);
}

inline void call(M68kContext& cpu, M68kInstruction& op, uint32_t target) {
    m68k_push_long(cpu, op, m68k_pc(cpu, op));
    m68k_jump(op, target);
}

template <class Displacement>
M68kCycles m68k_op_bsr(M68kContext& cpu, M68kInstruction& op) {
    call(cpu, op, branch_target<Displacement>(cpu, op));
    return BRANCH_CYCLES + CALL_CYCLES;
}

template <M68kCondition condition>
M68kCycles m68k_op_dbcc(M68kContext& cpu, M68kInstruction& op) {
    const uint32_t target = branch_target<int16_t>(cpu, op);
    if (m68k_holds<condition>(cpu.flags)) return 12;
    const uint16_t counter = uint16_t(cpu.d[op.y()]);
    m68k_set_low(cpu.d[op.y()], uint16_t(counter - 1));
    if (counter == 0) return 14;
    m68k_jump(op, target);
    return BRANCH_CYCLES;
}

template <M68kCondition condition, M68kForm form>
M68kCycles m68k_op_scc(M68kContext& cpu, M68kInstruction& op) {
    const bool holds = m68k_holds<condition>(cpu.flags);
    M68kOperand<uint8_t, form>(cpu, op, op.y()).write(holds ? 0xFF : 0);
    return m68k_modify_cycles<uint8_t>(form, 0) + (form == M68kForm::D && holds ? 2 : 0);
}

template <M68kForm form>
M68kCycles m68k_op_jmp(M68kContext& cpu, M68kInstruction& op) {
    m68k_jump(op, m68k_address<form>(cpu, op, op.y()));
    return JMP_CYCLES[form];
}

template <M68kForm form>
M68kCycles m68k_op_jsr(M68kContext& cpu, M68kInstruction& op) {
    call(cpu, op, m68k_address<form>(cpu, op, op.y()));
    return JMP_CYCLES[form] + CALL_CYCLES;
}

M68kCycles m68k_op_rts(M68kContext& cpu, M68kInstruction& op) {
    m68k_jump(op, m68k_pop<uint32_t>(cpu, op));
    return 16;
}

M68kCycles m68k_op_rtr(M68kContext& cpu, M68kInstruction& op) {
    m68k_set_ccr(cpu, m68k_pop<uint16_t>(cpu, op));
    m68k_jump(op, m68k_pop<uint32_t>(cpu, op));
    return 20;
}

M68kCycles m68k_op_nop(M68kContext&, M68kInstruction&) {
    return 4;
}

template <M68kCondition condition>
void serve_condition() {
    const auto conditional = [](M68kPattern pattern) { return pattern.with('c', unsigned(condition)); };
    m68k_serve<M68K_DATA_ALTERABLE>(conditional("0101 cccc 11 mmm rrr"),
                                    [](auto form) { return m68k_op_scc<condition, form>; });
    m68k_serve<m68k_op_dbcc<condition>>(conditional("0101 cccc 11 001 yyy"));
    // BSR has the place of a branch that would never be taken.
    if constexpr (condition != M68kCondition::F) {
        m68k_serve<m68k_op_bcc<condition, int8_t>>(conditional("0110 cccc dddddddd"));
        for (uint32_t length = 2; length <= LONGEST_WAITING_LOOP; length += 2)
            m68k_serve<m68k_op_bcc_back<condition, int8_t>>(
                conditional("0110 cccc dddddddd").with('d', -2 - length));
        m68k_serve<m68k_op_bcc_back<condition, int16_t>>(conditional("0110 cccc 00000000"));
    }
}

} // namespace

void m68k_serve_flow() {
    for (size_t opcode = 0; opcode < test_lengths.size(); ++opcode)
        test_lengths[opcode] = uint8_t(test_length(uint16_t(opcode)));
    m68k_for_each<M68kCondition, 0xFFFF>([](auto condition) { serve_condition<condition>(); });
    m68k_serve<m68k_op_bra_self>("0110 0000 11111110");
    m68k_serve<m68k_op_bsr<int8_t>>("0110 0001 dddddddd");
    m68k_serve<m68k_op_bsr<int16_t>>("0110 0001 00000000");
    m68k_serve<M68K_CONTROL>("0100 1110 10 mmm rrr", [](auto form) { return m68k_op_jsr<form>; });
    m68k_serve<M68K_CONTROL>("0100 1110 11 mmm rrr", [](auto form) { return m68k_op_jmp<form>; });
    m68k_serve<m68k_op_nop>("0100 1110 0111 0001");
    m68k_serve<m68k_op_rts>("0100 1110 0111 0101");
    m68k_serve<m68k_op_rtr>("0100 1110 0111 0111");
}
