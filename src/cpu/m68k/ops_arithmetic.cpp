// Arithmetic, logic and comparison in all their shapes: register, memory, immediate, quick, address,
// multi-precision and decimal; and multiplication and division.

#include "cpu/m68k/alu.h"
#include "cpu/m68k/dispatch.h"
#include "cpu/m68k/exceptions.h"

namespace {

using enum M68kAlu;
using enum M68kForm;

// A division takes a fixed time here, whereas the chip's depends on the operands.
constexpr int DIVU_CYCLES = 133;
constexpr int DIVS_CYCLES = 150;
constexpr int ZERO_DIVIDE_CYCLES = 38;

constexpr bool is_decimal(M68kAlu operation) {
    return operation == Abcd || operation == Sbcd;
}

// The time of a long operation into a register. Two of its cycles overlap with a read from memory.
constexpr int long_to_register_cycles(M68kAlu operation, M68kForm source) {
    return operation != Cmp && (m68k_is_register(source) || source == I) ? 8 : 6;
}

template <M68kAlu operation, class T, M68kForm form>
inline void apply(M68kContext& cpu, M68kInstruction& op, unsigned reg, T source) {
    const M68kOperand<T, form> target(cpu, op, reg);
    const T result = m68k_alu<operation>(cpu.flags, target.read(), source);
    if (operation != Cmp) target.write(result);
}

// OR, AND, ADD, SUB and CMP <ea>,Dn
template <M68kAlu operation, class T, M68kForm source>
M68kCycles m68k_op_to_register(M68kContext& cpu, M68kInstruction& op) {
    apply<operation, T, D>(cpu, op, op.x(), m68k_source<T, source>(cpu, op));
    return (M68K_IS_LONG<T> ? long_to_register_cycles(operation, source) : 4) + m68k_ea_cycles<T>(source);
}

// OR, AND, EOR, ADD and SUB Dn,<ea>
template <M68kAlu operation, class T, M68kForm target>
M68kCycles m68k_op_from_register(M68kContext& cpu, M68kInstruction& op) {
    apply<operation, T, target>(cpu, op, op.y(), T(cpu.d[op.x()]));
    return m68k_modify_cycles<T>(target, 8);
}

// ORI, ANDI, EORI, ADDI, SUBI and CMPI
template <M68kAlu operation, class T, M68kForm target>
M68kCycles m68k_op_immediate(M68kContext& cpu, M68kInstruction& op) {
    apply<operation, T, target>(cpu, op, op.y(), m68k_next<T>(op));
    if (operation == Cmp && target != D) return 4 + m68k_ea_cycles<T>(I) + m68k_ea_cycles<T>(target);
    return m68k_ea_cycles<T>(I) + m68k_modify_cycles<T>(target, operation == And || operation == Cmp ? 6 : 8);
}

// An address register is always changed whole, and without a trace in the flags.
template <M68kAlu operation>
inline void apply_to_address(M68kContext& cpu, unsigned reg, uint32_t source) {
    if (operation == Cmp)
        m68k_alu<Cmp>(cpu.flags, cpu.a[reg], source);
    else
        cpu.a[reg] += operation == Add ? source : -source;
}

// ADDA, SUBA and CMPA
template <M68kAlu operation, class T, M68kForm source>
M68kCycles m68k_op_to_address(M68kContext& cpu, M68kInstruction& op) {
    apply_to_address<operation>(cpu, op.x(), m68k_signed(m68k_source<T, source>(cpu, op)));
    return long_to_register_cycles(operation, M68K_IS_LONG<T> ? source : D) + m68k_ea_cycles<T>(source);
}

// ADDQ and SUBQ, in which 0 stands for 8
template <M68kAlu operation, class T, M68kForm target>
M68kCycles m68k_op_quick(M68kContext& cpu, M68kInstruction& op) {
    const T source = T((op.x() - 1) % 8 + 1);
    if constexpr (target == A) {
        apply_to_address<operation>(cpu, op.y(), source);
        return 8;
    } else {
        apply<operation, T, target>(cpu, op, op.y(), source);
        return m68k_modify_cycles<T>(target, 8);
    }
}

// ADDX, SUBX, ABCD, SBCD and CMPM, whose operands are both of one form
template <M68kAlu operation, class T, M68kForm form>
M68kCycles m68k_op_pair(M68kContext& cpu, M68kInstruction& op) {
    apply<operation, T, form>(cpu, op, op.x(), m68k_source<T, form>(cpu, op));
    if (form == Pi) return M68K_IS_LONG<T> ? 20 : 12;
    if (form == Pd) return M68K_IS_LONG<T> ? 30 : 18;
    return is_decimal(operation) ? 6 : m68k_modify_cycles<T>(D, 8);
}

// NEG, NEGX and NBCD subtract the operand from zero; NOT is its exclusive or with all ones.
template <M68kAlu operation, class T, M68kForm form>
M68kCycles m68k_op_negate(M68kContext& cpu, M68kInstruction& op) {
    const M68kOperand<T, form> operand(cpu, op, op.y());
    operand.write(m68k_alu<operation>(cpu.flags, T(operation == Eor ? -1 : 0), operand.read()));
    return is_decimal(operation) && form == D ? 6 : m68k_modify_cycles<T>(form, 6);
}

// MULU (Word is uint16_t) and MULS (int16_t). The first takes time for each set bit of the source, the second
// for each change from one bit to the next.
template <class Word, M68kForm form>
M68kCycles m68k_op_multiply(M68kContext& cpu, M68kInstruction& op) {
    const uint16_t source = m68k_source<uint16_t, form>(cpu, op);
    cpu.d[op.x()] = m68k_test(cpu.flags, uint32_t(Word(source)) * uint32_t(Word(cpu.d[op.x()])));
    const uint16_t steps = std::is_signed_v<Word> ? uint16_t(source ^ source << 1) : source;
    return 38 + 2 * std::popcount(steps) + m68k_ea_cycles<uint16_t>(form);
}

// DIVU and DIVS. A quotient that does not fit a word sets V and leaves the register as it was.
template <class Word, M68kForm form>
M68kCycles m68k_op_divide(M68kContext& cpu, M68kInstruction& op) {
    const Word divisor = Word(m68k_source<uint16_t, form>(cpu, op));
    if (divisor == 0) {
        m68k_trap(cpu, op, M68K_VECTOR_ZERO_DIVIDE);
        return ZERO_DIVIDE_CYCLES + m68k_ea_cycles<uint16_t>(form);
    }
    uint32_t& target = cpu.d[op.x()];
    const int64_t dividend = std::is_signed_v<Word> ? int64_t(m68k_signed(target)) : int64_t(target);
    const int64_t quotient = dividend / divisor;
    if (quotient == Word(quotient))
        target = uint32_t(dividend % divisor) << 16 | m68k_test(cpu.flags, uint16_t(quotient));
    else
        m68k_set_ccr(cpu, uint16_t(cpu.flags.x << M68K_CCR_X | 1 << M68K_CCR_V));
    return (std::is_signed_v<Word> ? DIVS_CYCLES : DIVU_CYCLES) + m68k_ea_cycles<uint16_t>(form);
}

// Serves one operation at one size, in whichever shapes it has.
template <M68kAlu operation, class T>
struct Serve {
    static void to_register(M68kPattern pattern) {
        constexpr unsigned FORMS = operation == Or || operation == And ? M68K_DATA : M68K_ALL_OF_SIZE<T>;
        m68k_serve<FORMS>(m68k_sized<T>(pattern),
                          [](auto form) { return m68k_op_to_register<operation, T, form>; });
    }

    static void from_register(M68kPattern pattern) {
        constexpr unsigned FORMS = operation == Eor ? M68K_DATA_ALTERABLE : M68K_MEMORY_ALTERABLE;
        m68k_serve<FORMS>(m68k_sized<T>(pattern),
                          [](auto form) { return m68k_op_from_register<operation, T, form>; });
    }

    static void immediate(M68kPattern pattern) {
        m68k_serve<M68K_DATA_ALTERABLE>(m68k_sized<T>(pattern),
                                        [](auto form) { return m68k_op_immediate<operation, T, form>; });
    }

    static void to_address(M68kPattern pattern) {
        m68k_serve<M68K_ALL>(pattern.with('l', M68K_IS_LONG<T>),
                             [](auto form) { return m68k_op_to_address<operation, T, form>; });
    }

    static void quick(M68kPattern pattern) {
        m68k_serve<M68K_ALTERABLE & M68K_ALL_OF_SIZE<T>>(
            m68k_sized<T>(pattern), [](auto form) { return m68k_op_quick<operation, T, form>; });
    }

    static void pair(M68kPattern pattern) {
        m68k_serve<m68k_op_pair<operation, T, D>>(m68k_sized<T>(pattern).with('p', 0));
        m68k_serve<m68k_op_pair<operation, T, Pd>>(m68k_sized<T>(pattern).with('p', 1));
    }

    static void negate(M68kPattern pattern) {
        m68k_serve<M68K_DATA_ALTERABLE>(m68k_sized<T>(pattern),
                                        [](auto form) { return m68k_op_negate<operation, T, form>; });
    }
};

template <class T>
void serve_size() {
    Serve<Or, T>::immediate("0000 000 0ss mmm rrr");
    Serve<And, T>::immediate("0000 001 0ss mmm rrr");
    Serve<Sub, T>::immediate("0000 010 0ss mmm rrr");
    Serve<Add, T>::immediate("0000 011 0ss mmm rrr");
    Serve<Eor, T>::immediate("0000 101 0ss mmm rrr");
    Serve<Cmp, T>::immediate("0000 110 0ss mmm rrr");

    Serve<Subx, T>::negate("0100 000 0ss mmm rrr");
    Serve<Sub, T>::negate("0100 010 0ss mmm rrr");
    Serve<Eor, T>::negate("0100 011 0ss mmm rrr");

    Serve<Add, T>::quick("0101 xxx 0ss mmm rrr");
    Serve<Sub, T>::quick("0101 xxx 1ss mmm rrr");

    Serve<Or, T>::to_register("1000 xxx 0ss mmm rrr");
    Serve<Sub, T>::to_register("1001 xxx 0ss mmm rrr");
    Serve<Cmp, T>::to_register("1011 xxx 0ss mmm rrr");
    Serve<And, T>::to_register("1100 xxx 0ss mmm rrr");
    Serve<Add, T>::to_register("1101 xxx 0ss mmm rrr");

    Serve<Or, T>::from_register("1000 xxx 1ss mmm rrr");
    Serve<Sub, T>::from_register("1001 xxx 1ss mmm rrr");
    Serve<Eor, T>::from_register("1011 xxx 1ss mmm rrr");
    Serve<And, T>::from_register("1100 xxx 1ss mmm rrr");
    Serve<Add, T>::from_register("1101 xxx 1ss mmm rrr");

    Serve<Subx, T>::pair("1001 xxx 1ss 00p yyy");
    Serve<Addx, T>::pair("1101 xxx 1ss 00p yyy");
    m68k_serve<m68k_op_pair<Cmp, T, Pi>>(m68k_sized<T>("1011 xxx 1ss 001 yyy"));

    if constexpr (sizeof(T) == 1) {
        Serve<Sbcd, T>::negate("0100 100 000 mmm rrr");
        Serve<Sbcd, T>::pair("1000 xxx 100 00p yyy");
        Serve<Abcd, T>::pair("1100 xxx 100 00p yyy");
    } else {
        Serve<Sub, T>::to_address("1001 xxx l11 mmm rrr");
        Serve<Cmp, T>::to_address("1011 xxx l11 mmm rrr");
        Serve<Add, T>::to_address("1101 xxx l11 mmm rrr");
    }
}

} // namespace

void m68k_serve_arithmetic() {
    serve_size<uint8_t>();
    serve_size<uint16_t>();
    serve_size<uint32_t>();
    m68k_serve<M68K_DATA>("1000 xxx 011 mmm rrr", [](auto form) { return m68k_op_divide<uint16_t, form>; });
    m68k_serve<M68K_DATA>("1000 xxx 111 mmm rrr", [](auto form) { return m68k_op_divide<int16_t, form>; });
    m68k_serve<M68K_DATA>("1100 xxx 011 mmm rrr", [](auto form) { return m68k_op_multiply<uint16_t, form>; });
    m68k_serve<M68K_DATA>("1100 xxx 111 mmm rrr", [](auto form) { return m68k_op_multiply<int16_t, form>; });
}
