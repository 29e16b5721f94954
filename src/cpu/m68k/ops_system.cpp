// The instructions that read or write the status register, those that only the supervisor may run, and those
// that trap.

#include "cpu/m68k/dispatch.h"
#include "cpu/m68k/exceptions.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int RESET_CYCLES = 132;
constexpr int LOGIC_TO_STATUS_CYCLES = 20;

M68kCycles m68k_privilege_violation(M68kContext& cpu, M68kInstruction& op) {
    return m68k_refuse_instruction(cpu, op, M68K_VECTOR_PRIVILEGE);
}

// Wraps a handler in one of the same signature, so that it can be served in its place. The test
// comes before the operation fetches or steps anything, so a refused instruction has not changed
// its operands. The S bit can be read from cpu.sr directly, as only the condition codes live
// elsewhere.
template <M68kOperation operation>
M68kCycles privileged(M68kContext& cpu, M68kInstruction& op) {
    return cpu.sr & M68K_SR_SUPERVISOR ? operation(cpu, op) : m68k_privilege_violation(cpu, op);
}

void pause_loop(M68kContext& cpu, M68kPause reason) {
    cpu.pause = reason;
    m68k_defer_cycles(cpu);
}

// Ends an instruction that writes SR, after which the loop must look at interrupts and trace again. After a
// traced instruction it is on its way there already.
M68kCycles write_sr(M68kContext& cpu, uint16_t sr, int cycles) {
    // This may swap A7 and the map set, so callers must have finished their reads and pops by now.
    m68k_set_sr(cpu, sr);
    if (!cpu.trace_pending) pause_loop(cpu, M68kPause::StatusChanged);
    return cycles;
}

template <class Logic>
M68kCycles m68k_op_logic_to_ccr(M68kContext& cpu, M68kInstruction& op) {
    // The logic runs on the whole SR, but m68k_set_ccr keeps only the low five bits, so the system
    // byte cannot change here and no privilege is needed.
    m68k_set_ccr(cpu, Logic()(m68k_get_sr(cpu), m68k_next<uint16_t>(op)));
    return LOGIC_TO_STATUS_CYCLES;
}

template <class Logic>
M68kCycles m68k_op_logic_to_sr(M68kContext& cpu, M68kInstruction& op) {
    // Here the system byte counts too: ANDI #$DFFF,SR clears S and so moves the processor to the
    // user's stack and maps.
    return write_sr(cpu, Logic()(m68k_get_sr(cpu), m68k_next<uint16_t>(op)), LOGIC_TO_STATUS_CYCLES);
}

template <M68kForm form>
M68kCycles m68k_op_move_from_sr(M68kContext& cpu, M68kInstruction& op) {
    M68kOperand<uint16_t, form>(cpu, op, op.y()).write(m68k_get_sr(cpu));
    // The 8 belongs to the memory forms alone: (A0) takes 12 cycles, a data register 6.
    return form == M68kForm::D ? 6 : 8 + m68k_ea_cycles<uint16_t>(form);
}

template <M68kForm form>
M68kCycles m68k_op_move_to_ccr(M68kContext& cpu, M68kInstruction& op) {
    // The source is a word although five bits of it count, so (A0)+ steps by 2.
    m68k_set_ccr(cpu, m68k_source<uint16_t, form>(cpu, op));
    return 12 + m68k_ea_cycles<uint16_t>(form);
}

template <M68kForm form>
M68kCycles m68k_op_move_to_sr(M68kContext& cpu, M68kInstruction& op) {
    // The source is read before write_sr runs, so MOVE (A7)+,SR still reads the supervisor's stack
    // when it switches to user mode.
    return write_sr(cpu, m68k_source<uint16_t, form>(cpu, op), 12 + m68k_ea_cycles<uint16_t>(form));
}

M68kCycles m68k_op_move_l_a_usp(M68kContext& cpu, M68kInstruction& op) {
    // The handler is served through privileged, so A7 is the supervisor's pointer here and the
    // inactive one is the user's.
    cpu.inactive_sp = cpu.a[op.y()];
    return 4;
}

M68kCycles m68k_op_move_l_usp_a(M68kContext& cpu, M68kInstruction& op) {
    cpu.a[op.y()] = cpu.inactive_sp;
    return 4;
}

M68kCycles m68k_op_rte(M68kContext& cpu, M68kInstruction& op) {
    // The frame is the SR word and then the PC long. Both must be popped before write_sr, since a
    // restored user SR swaps A7 and the second pop would read the wrong stack.
    const uint16_t sr = m68k_pop<uint16_t>(cpu, op);
    m68k_jump(op, m68k_pop<uint32_t>(cpu, op));
    return write_sr(cpu, sr, 20);
}

// The rest of the slice passes in waiting, unless a trace exception is about to end the wait.
M68kCycles m68k_op_stop(M68kContext& cpu, M68kInstruction& op) {
    m68k_set_sr(cpu, m68k_next<uint16_t>(op));
    // The same flag is set again by m68k_restore_stop when a state is loaded.
    cpu.int_state[0] |= m68k_stop_flag(cpu);
    // One cycle more than all that is left, so that the slice is used up: a countdown of 100 with
    // nothing deferred gives 101. The instruction never takes less than 4, even at the end of a
    // slice.
    return std::max<M68kCycles>(4, cpu.trace_pending ? 0 : cpu.countdown + 1 + cpu.deferred_cycles);
}

// RESET is for the devices; the processor itself carries on.
M68kCycles m68k_op_reset(M68kContext& cpu, M68kInstruction& op) {
    // Without a callback the PC goes back by the two bytes of the opcode, so the loop pauses with
    // RESET still ahead and no time charged.
    if (!cpu.reset_callback) {
        m68k_jump(op, m68k_pc(cpu, op) - 2);
        pause_loop(cpu, M68kPause::ResetInstruction);
        return 0;
    }
    m68k_call_out(cpu, op, cpu.reset_callback);
    return RESET_CYCLES;
}

M68kCycles m68k_op_trap(M68kContext& cpu, M68kInstruction& op) {
    // The low four bits of the opcode choose among sixteen vectors: TRAP #3 takes the base plus 3.
    m68k_trap(cpu, op, M68K_VECTOR_TRAP_BASE + bit_field(op.opcode, 0, 4));
    return M68K_EXCEPTION_CYCLES;
}

M68kCycles m68k_op_trapv(M68kContext& cpu, M68kInstruction& op) {
    if (!cpu.flags.v) return 4;
    m68k_trap(cpu, op, M68K_VECTOR_TRAPV);
    return M68K_EXCEPTION_CYCLES;
}

// N tells the handler on which side the register is out of bounds.
template <M68kForm form>
M68kCycles m68k_op_chk(M68kContext& cpu, M68kInstruction& op) {
    // Both sides are signed words, and the upper half of the data register is ignored. With a
    // bound of 10, 0 to 10 pass, while 11 traps with N clear and -1 traps with N set. A negative
    // bound lets no value pass.
    const int16_t bound = m68k_signed(m68k_source<uint16_t, form>(cpu, op));
    const int16_t value = int16_t(cpu.d[op.x()]);
    // The flags are settled before m68k_trap, so that the handler finds them in the saved SR. They
    // change even when the value is in bounds, except X.
    m68k_set_nz(cpu.flags, value < 0, false);
    cpu.flags.v = cpu.flags.c = false;
    if (value >= 0 && value <= bound) return 10 + m68k_ea_cycles<uint16_t>(form);
    m68k_trap(cpu, op, M68K_VECTOR_CHK);
    return 40 + m68k_ea_cycles<uint16_t>(form);
}

M68kCycles m68k_op_line_a(M68kContext& cpu, M68kInstruction& op) {
    return m68k_refuse_instruction(cpu, op, M68K_VECTOR_LINE_A);
}

M68kCycles m68k_op_line_f(M68kContext& cpu, M68kInstruction& op) {
    return m68k_refuse_instruction(cpu, op, M68K_VECTOR_LINE_F);
}

template <class Logic>
void serve_logic(M68kPattern pattern) {
    // The byte size works on CCR and is open to user code. The word size works on all of SR and is
    // privileged.
    m68k_serve<m68k_op_logic_to_ccr<Logic>>(m68k_sized<uint8_t>(pattern));
    m68k_serve<privileged<m68k_op_logic_to_sr<Logic>>>(m68k_sized<uint16_t>(pattern));
}

} // namespace

void m68k_serve_system() {
    // These patterns are ORI, ANDI and EORI with an immediate as their target, which could not be
    // written to; the encoding means the status register instead.
    serve_logic<std::bit_or<uint16_t>>("0000 0000 ss 111 100");
    serve_logic<std::bit_and<uint16_t>>("0000 0010 ss 111 100");
    serve_logic<std::bit_xor<uint16_t>>("0000 1010 ss 111 100");
    // On the 68000 reading SR is not privileged, so this handler is served bare, unlike the move
    // to SR.
    m68k_serve<M68K_DATA_ALTERABLE>("0100 0000 11 mmm rrr",
                                    [](auto form) { return m68k_op_move_from_sr<form>; });
    m68k_serve<M68K_DATA>("0100 0100 11 mmm rrr", [](auto form) { return m68k_op_move_to_ccr<form>; });
    m68k_serve<M68K_DATA>("0100 0110 11 mmm rrr",
                          [](auto form) { return privileged<m68k_op_move_to_sr<form>>; });
    m68k_serve<M68K_DATA>("0100 xxx1 10 mmm rrr", [](auto form) { return m68k_op_chk<form>; });
    m68k_serve<m68k_op_trap>("0100 1110 0100 vvvv");
    m68k_serve<privileged<m68k_op_move_l_a_usp>>("0100 1110 0110 0yyy");
    m68k_serve<privileged<m68k_op_move_l_usp_a>>("0100 1110 0110 1yyy");
    m68k_serve<privileged<m68k_op_reset>>("0100 1110 0111 0000");
    m68k_serve<privileged<m68k_op_stop>>("0100 1110 0111 0010");
    m68k_serve<privileged<m68k_op_rte>>("0100 1110 0111 0011");
    m68k_serve<m68k_op_trapv>("0100 1110 0111 0110");
    m68k_serve<m68k_op_line_a>("1010 .... .... ....");
    m68k_serve<m68k_op_line_f>("1111 .... .... ....");
}
