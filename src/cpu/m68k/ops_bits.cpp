// The instructions that work on bits: shifts and rotates, BTST, BCHG, BCLR, BSET and TAS.

#include "cpu/m68k/dispatch.h"

namespace {

using enum M68kForm;

// In the order of their codes: the type, then the direction.
enum class Shift { Asr, Asl, Lsr, Lsl, Roxr, Roxl, Ror, Rol };
enum class BitOperation { Test, Change, Clear, Set };

template <class T>
constexpr unsigned WIDTH = 8 * sizeof(T);

template <class T>
struct Shifted {
    T value;
    bool carry; // The last bit to leave.
};

// Rotates the operand and X together, as one number with X on top.
template <class T>
inline Shifted<T> rotate_left_through(T value, bool extend, unsigned count) {
    const uint64_t joined = uint64_t(extend) << WIDTH<T> | value;
    const uint64_t rotated = joined << count | joined >> (WIDTH<T> + 1 - count);
    return {T(rotated), bool(rotated >> WIDTH<T> & 1)};
}

// Counts go up to 63, which 64 bits take in their stride.
template <Shift shift, class T>
inline Shifted<T> shift_value(T value, bool extend, unsigned count) {
    using enum Shift;
    constexpr unsigned RING = WIDTH<T> + 1;
    const int64_t wide = shift == Asr ? int64_t(m68k_signed(value)) : int64_t(value);
    const T left = std::rotl(value, int(count));
    const T right = std::rotr(value, int(count));
    switch (shift) {
    case Asr:
    case Lsr: return {T(wide >> count), bool(wide * 2 >> count & 1)};
    case Roxr: return rotate_left_through(value, extend, (RING - count % RING) % RING);
    case Roxl: return rotate_left_through(value, extend, count % RING);
    case Ror: return {right, count != 0 && m68k_signed(right) < 0};
    case Rol: return {left, count != 0 && left & 1};
    default: return {T(uint64_t(value) << count), bool(uint64_t(value) << count >> WIDTH<T> & 1)};
    }
}

template <Shift shift, class T, M68kForm form>
inline void shift_operand(M68kContext& cpu, M68kInstruction& op, unsigned count) {
    const M68kOperand<T, form> operand(cpu, op, op.y());
    const T value = operand.read();
    const auto [result, carry] = shift_value<shift>(value, cpu.flags.x, count);
    cpu.flags.nz = m68k_signed(result);
    // ASL overflows when the sign changed at any step, in which case the shift cannot be undone.
    cpu.flags.v = shift == Shift::Asl && int64_t(m68k_signed(result)) >> count != m68k_signed(value);
    cpu.flags.c = carry;
    if (shift < Shift::Ror && count != 0) cpu.flags.x = carry;
    operand.write(result);
}

constexpr unsigned COUNT_IN_REGISTER = 0;

template <Shift shift, class T, unsigned fixed_count>
M68kCycles m68k_op_shift_register(M68kContext& cpu, M68kInstruction& op) {
    const unsigned count = fixed_count == COUNT_IN_REGISTER ? cpu.d[op.x()] % 64 : fixed_count;
    shift_operand<shift, T, D>(cpu, op, count);
    return (M68K_IS_LONG<T> ? 8 : 6) + 2 * count;
}

template <Shift shift, M68kForm form>
M68kCycles m68k_op_shift_memory(M68kContext& cpu, M68kInstruction& op) {
    shift_operand<shift, uint16_t, form>(cpu, op, 1);
    return 8 + m68k_ea_cycles<uint16_t>(form);
}

// The bit's number comes from a data register or an immediate. The operand is a whole register, or one byte.
template <BitOperation operation, M68kForm number_form, M68kForm form>
M68kCycles m68k_op_bit(M68kContext& cpu, M68kInstruction& op) {
    using enum BitOperation;
    using T = std::conditional_t<form == D, uint32_t, uint8_t>;
    const T mask = T(1u << M68kOperand<uint8_t, number_form>(cpu, op, op.x()).read() % WIDTH<T>);
    const M68kOperand<T, form> operand(cpu, op, op.y());
    const T value = operand.read();
    m68k_set_nz(cpu.flags, m68k_negative(cpu.flags), !(value & mask));
    if constexpr (operation != Test)
        operand.write(T(operation == Change ? value ^ mask
                        : operation == Set  ? value | mask
                                            : value & ~mask));

    constexpr int REGISTER_CYCLES[] = {6, 8, 10, 8};
    constexpr int MEMORY_CYCLES[] = {4, 8, 8, 8};
    return (form == D ? REGISTER_CYCLES : MEMORY_CYCLES)[int(operation)] +
           m68k_ea_cycles<uint8_t>(number_form) + m68k_ea_cycles<uint8_t>(form);
}

// The console's bus does not complete the write of a read-modify-write cycle, and games rely on that.
template <M68kForm form>
M68kCycles m68k_op_tas(M68kContext& cpu, M68kInstruction& op) {
    const M68kOperand<uint8_t, form> operand(cpu, op, op.y());
    const uint8_t value = m68k_test(cpu.flags, operand.read());
    if (form == D || cpu.instance == M68kInstance::Sub) operand.write(value | 0x80);
    return form == D ? 4 : 14 + m68k_ea_cycles<uint8_t>(form);
}

M68kPattern with_shift(M68kPattern pattern, Shift shift) {
    return pattern.with('t', unsigned(shift) / 2).with('d', unsigned(shift) % 2);
}

template <Shift shift, class T>
void serve_register_shifts() {
    const M68kPattern pattern = with_shift(m68k_sized<T>("1110 xxx d ss i tt yyy"), shift);
    m68k_serve<m68k_op_shift_register<shift, T, COUNT_IN_REGISTER>>(pattern.with('i', 1));
    // The counts 1 to 8, of which the last is written as 0.
    m68k_for_each<unsigned, 0b1'1111'1110>([&](auto count) {
        m68k_serve<m68k_op_shift_register<shift, T, count>>(pattern.with('i', 0).with('x', count % 8));
    });
}

template <Shift shift>
void serve_shift() {
    serve_register_shifts<shift, uint8_t>();
    serve_register_shifts<shift, uint16_t>();
    serve_register_shifts<shift, uint32_t>();
    m68k_serve<M68K_MEMORY_ALTERABLE>(with_shift("1110 0tt d 11 mmm rrr", shift),
                                      [](auto form) { return m68k_op_shift_memory<shift, form>; });
}

// BTST #n,#imm runs too, although the chip rejects it.
template <BitOperation operation>
void serve_bit_operation() {
    constexpr unsigned FORMS = operation == BitOperation::Test ? M68K_DATA : M68K_DATA_ALTERABLE;
    m68k_serve<FORMS>(M68kPattern("0000 xxx 1 tt mmm rrr").with('t', unsigned(operation)),
                      [](auto form) { return m68k_op_bit<operation, D, form>; });
    m68k_serve<FORMS>(M68kPattern("0000 100 0 tt mmm rrr").with('t', unsigned(operation)),
                      [](auto form) { return m68k_op_bit<operation, I, form>; });
}

} // namespace

void m68k_serve_bits() {
    m68k_for_each<Shift, 0xFF>([](auto shift) { serve_shift<shift>(); });
    m68k_for_each<BitOperation, 0xF>([](auto operation) { serve_bit_operation<operation>(); });
    m68k_serve<M68K_DATA_ALTERABLE>("0100 1010 11 mmm rrr", [](auto form) { return m68k_op_tas<form>; });
}
