// The status register of a running instance: its condition codes, the sixteen tests on them, and the switch
// between user and supervisor mode.
#pragma once

#include "base/bits.h"
#include "cpu/m68k/context.h"

#include <type_traits>
#include <utility>

constexpr unsigned M68K_CCR_C = 0;
constexpr unsigned M68K_CCR_V = 1;
constexpr unsigned M68K_CCR_Z = 2;
constexpr unsigned M68K_CCR_N = 3;
constexpr unsigned M68K_CCR_X = 4;
constexpr uint16_t M68K_CCR_BITS = 0x1F;
constexpr uint16_t M68K_SR_SYSTEM_BITS = M68K_SR_TRACE | M68K_SR_SUPERVISOR | M68K_SR_INTERRUPT_MASK;

template <class T>
constexpr auto m68k_signed(T value) {
    return std::make_signed_t<T>(value);
}

constexpr bool m68k_negative(const M68kFlags& flags) {
    return flags.nz < 0;
}

constexpr bool m68k_zero(const M68kFlags& flags) {
    return uint32_t(flags.nz) == 0;
}

constexpr void m68k_set_nz(M68kFlags& flags, bool negative, bool zero) {
    flags.nz = int64_t(uint64_t(negative) << 63 | !zero);
}

// What moves and logic leave: N and Z by the result, V and C clear, X as it was.
template <class T>
constexpr T m68k_test(M68kFlags& flags, T result) {
    flags.nz = m68k_signed(result);
    flags.v = flags.c = false;
    return result;
}

constexpr uint16_t m68k_get_sr(const M68kContext& cpu) {
    const M68kFlags& flags = cpu.flags;
    return uint16_t((cpu.sr & 0xFF00) | flags.x << M68K_CCR_X | m68k_negative(flags) << M68K_CCR_N |
                    m68k_zero(flags) << M68K_CCR_Z | flags.v << M68K_CCR_V | flags.c << M68K_CCR_C);
}

inline constexpr auto M68K_FLAGS_OF_CCR = [] {
    std::array<M68kFlags, M68K_CCR_BITS + 1> table;
    for (unsigned ccr = 0; ccr < table.size(); ++ccr) {
        table[ccr] = {0, bit(ccr, M68K_CCR_V), bit(ccr, M68K_CCR_C), bit(ccr, M68K_CCR_X)};
        m68k_set_nz(table[ccr], bit(ccr, M68K_CCR_N), bit(ccr, M68K_CCR_Z));
    }
    return table;
}();

constexpr void m68k_set_ccr(M68kContext& cpu, uint16_t value) {
    cpu.flags = M68K_FLAGS_OF_CCR[value & M68K_CCR_BITS];
}

// Each mode has its own stack pointer and its own map set.
constexpr void m68k_set_system_byte(M68kContext& cpu, uint16_t sr) {
    if ((cpu.sr ^ sr) & M68K_SR_SUPERVISOR) {
        std::swap(cpu.a[7], cpu.inactive_sp);
        cpu.maps = sr & M68K_SR_SUPERVISOR ? cpu.super_maps : cpu.user_maps;
    }
    cpu.sr = sr & M68K_SR_SYSTEM_BITS;
}

constexpr void m68k_set_sr(M68kContext& cpu, uint16_t sr) {
    m68k_set_system_byte(cpu, sr);
    m68k_set_ccr(cpu, sr);
}

// In the order of their codes.
enum class M68kCondition { T, F, HI, LS, CC, CS, NE, EQ, VC, VS, PL, MI, GE, LT, GT, LE };

template <M68kCondition condition>
constexpr bool m68k_holds(const M68kFlags& flags) {
    using enum M68kCondition;
    switch (condition) {
    case T: return true;
    case HI: return !flags.c && !m68k_zero(flags);
    case CC: return !flags.c;
    case NE: return !m68k_zero(flags);
    case VC: return !flags.v;
    case PL: return !m68k_negative(flags);
    case GE: return m68k_negative(flags) == flags.v;
    case GT: return !m68k_zero(flags) && m68k_negative(flags) == flags.v;
    // Each odd code is the opposite of the one before it.
    default: return !m68k_holds<static_cast<M68kCondition>(int(condition) & ~1)>(flags);
    }
}
