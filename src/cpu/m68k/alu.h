// The two-operand operations of the arithmetic and logic unit, with the flags that each leaves.
#pragma once

#include "cpu/m68k/status.h"

enum class M68kAlu { Or, And, Eor, Add, Sub, Cmp, Addx, Subx, Abcd, Sbcd };

template <class T>
inline T m68k_add(M68kFlags& flags, T target, T source) {
    std::make_signed_t<T> result;
    flags.v = __builtin_add_overflow(m68k_signed(target), m68k_signed(source), &result);
    flags.nz = result;
    flags.c = T(result) < source;
    return T(result);
}

template <class T>
inline T m68k_subtract(M68kFlags& flags, T target, T source) {
    std::make_signed_t<T> result;
    flags.v = __builtin_sub_overflow(m68k_signed(target), m68k_signed(source), &result);
    flags.nz = result;
    flags.c = target < source;
    return T(result);
}

// A step of multi-precision arithmetic can only clear Z, so that in the end Z speaks for the whole number.
template <class T>
inline T m68k_chain_result(M68kFlags& flags, T result, bool carry, bool overflow) {
    flags.nz = m68k_signed(result) | int(!m68k_zero(flags));
    flags.c = flags.x = carry;
    flags.v = overflow;
    return result;
}

// Adds the source and X to the target (sign 1) or subtracts them from it (sign -1).
template <int sign, class T>
inline T m68k_extended(M68kFlags& flags, T target, T source) {
    const int64_t as_unsigned = target + sign * (int64_t(source) + flags.x);
    const int64_t as_signed = m68k_signed(target) + sign * (int64_t(m68k_signed(source)) + flags.x);
    const T result = T(as_unsigned);
    return m68k_chain_result(flags, result, as_unsigned != result, as_signed != m68k_signed(result));
}

// The same on two decimal digits: the binary result, corrected in each digit that overflowed or passed 9.
template <int sign>
inline uint8_t m68k_decimal(M68kFlags& flags, uint8_t target, uint8_t source) {
    const unsigned binary = target + sign * (source + flags.x);
    const unsigned low_digit = (target & 0xF) + sign * ((source & 0xF) + flags.x);
    const int corrected = uint8_t(binary) + (low_digit > 9 ? sign * 6 : 0);
    const bool carry = binary > 0x99;
    return m68k_chain_result(flags, uint8_t(corrected + (carry ? sign * 0x60 : 0)), carry || corrected < 0,
                             false);
}

template <M68kAlu operation, class T>
inline T m68k_alu(M68kFlags& flags, T target, T source) {
    using enum M68kAlu;
    const auto extend = [&](T result) {
        flags.x = flags.c;
        return result;
    };
    switch (operation) {
    case Or: return m68k_test(flags, T(target | source));
    case And: return m68k_test(flags, T(target & source));
    case Eor: return m68k_test(flags, T(target ^ source));
    case Add: return extend(m68k_add(flags, target, source));
    case Sub: return extend(m68k_subtract(flags, target, source));
    case Cmp: return m68k_subtract(flags, target, source);
    case Addx: return m68k_extended<1>(flags, target, source);
    case Subx: return m68k_extended<-1>(flags, target, source);
    case Abcd: return m68k_decimal<1>(flags, uint8_t(target), uint8_t(source));
    case Sbcd: return m68k_decimal<-1>(flags, uint8_t(target), uint8_t(source));
    }
}
