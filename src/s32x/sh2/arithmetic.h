// The SH-2's instructions that compute: arithmetic, comparisons, logic, shifts, multiplication and the
// steps of a division. The opcode table adds their cycles.
#pragma once

#include "s32x/sh2/transfers.h"

#include <algorithm>
#include <functional>

inline void sh2_op_nop(Sh2Step&) {}

template <bool value>
void sh2_op_set_t(Sh2Step& s) {
    s.cpu.t = value;
}

inline void sh2_op_movt(Sh2Step& s) {
    s.rn() = s.cpu.t;
}

template <class Operation>
void sh2_op_binary(Sh2Step& s) {
    s.rn() = Operation()(s.rn(), s.rm());
}

template <class Operation>
void sh2_op_unary(Sh2Step& s) {
    s.rn() = Operation()(s.rm());
}

template <class Operation>
void sh2_op_logic_immediate(Sh2Step& s) {
    s.cpu.r[0] = Operation()(s.cpu.r[0], s.low8());
}

template <class Operation>
void sh2_op_logic_memory(Sh2Step& s) {
    const uint32_t address = s.cpu.gbr + s.cpu.r[0];
    s.write(address, uint8_t(Operation()(s.read<uint8_t>(address), s.low8())));
}

inline void sh2_op_add_immediate(Sh2Step& s) {
    s.rn() += s.signed8();
}

// Done in 64 bits, the carry or borrow is bit 32 of the result.
inline void sh2_store_with_carry(Sh2Step& s, uint64_t result) {
    s.rn() = uint32_t(result);
    s.cpu.t = result >> 32 & 1;
}

inline void sh2_op_addc(Sh2Step& s) {
    sh2_store_with_carry(s, uint64_t(s.rn()) + s.rm() + s.cpu.t);
}

inline void sh2_op_subc(Sh2Step& s) {
    sh2_store_with_carry(s, uint64_t(s.rn()) - s.rm() - s.cpu.t);
}

inline void sh2_op_negc(Sh2Step& s) {
    sh2_store_with_carry(s, uint64_t(0) - s.rm() - s.cpu.t);
}

// ADDV and SUBV.
template <class Operation>
void sh2_op_with_overflow(Sh2Step& s) {
    const int64_t result = Operation()(int64_t(int32_t(s.rn())), int32_t(s.rm()));
    s.rn() = uint32_t(result);
    s.cpu.t = result != int32_t(result);
}

inline void sh2_op_dt(Sh2Step& s) {
    s.cpu.t = --s.rn() == 0;
}

template <class T>
void sh2_op_extend(Sh2Step& s) {
    s.rn() = uint32_t(T(s.rm()));
}

inline void sh2_op_swap_bytes(Sh2Step& s) {
    s.rn() = (s.rm() & 0xFFFF0000) | byte_swap(uint16_t(s.rm()));
}

inline void sh2_op_swap_words(Sh2Step& s) {
    s.rn() = std::rotl(s.rm(), 16);
}

inline void sh2_op_xtrct(Sh2Step& s) {
    s.rn() = s.rm() << 16 | s.rn() >> 16;
}

template <class T, class Relation>
void sh2_op_compare(Sh2Step& s) {
    s.cpu.t = Relation()(T(s.rn()), T(s.rm()));
}

template <class Relation>
void sh2_op_compare_zero(Sh2Step& s) {
    s.cpu.t = Relation()(int32_t(s.rn()), 0);
}

inline void sh2_op_compare_immediate(Sh2Step& s) {
    s.cpu.t = s.cpu.r[0] == s.signed8();
}

// True when any of the four bytes is the same in both.
inline void sh2_op_compare_string(Sh2Step& s) {
    const uint32_t difference = s.rn() ^ s.rm();
    s.cpu.t = ((difference - 0x01010101) & ~difference & 0x80808080) != 0;
}

inline void sh2_op_tst(Sh2Step& s) {
    s.cpu.t = (s.rn() & s.rm()) == 0;
}

inline void sh2_op_tst_immediate(Sh2Step& s) {
    s.cpu.t = (s.cpu.r[0] & s.low8()) == 0;
}

inline void sh2_op_tst_memory(Sh2Step& s) {
    s.cpu.t = (s.read<uint8_t>(s.cpu.gbr + s.cpu.r[0]) & s.low8()) == 0;
}

inline void sh2_op_tas(Sh2Step& s) {
    const uint8_t value = s.read<uint8_t>(s.rn());
    s.cpu.t = value == 0;
    s.write(s.rn(), uint8_t(value | 0x80));
}

// What a one-bit shift moves in. The bit that it moves out goes to T.
enum class Sh2Fill { ZERO, SIGN, ROTATE, T_BIT };

template <Sh2Fill fill>
void sh2_op_shift_left(Sh2Step& s) {
    const uint32_t value = s.rn(), out = value >> 31;
    s.rn() = value << 1 | (fill == Sh2Fill::ROTATE ? out : fill == Sh2Fill::T_BIT ? s.cpu.t : 0);
    s.cpu.t = out;
}

template <Sh2Fill fill>
void sh2_op_shift_right(Sh2Step& s) {
    const uint32_t value = s.rn();
    if (fill == Sh2Fill::ZERO) s.rn() = value >> 1;
    if (fill == Sh2Fill::SIGN) s.rn() = uint32_t(int32_t(value) >> 1);
    if (fill == Sh2Fill::ROTATE) s.rn() = std::rotr(value, 1);
    if (fill == Sh2Fill::T_BIT) s.rn() = value >> 1 | s.cpu.t << 31;
    s.cpu.t = value & 1;
}

template <int count>
void sh2_op_shll(Sh2Step& s) {
    s.rn() <<= count;
}

template <int count>
void sh2_op_shlr(Sh2Step& s) {
    s.rn() >>= count;
}

inline void sh2_op_div0u(Sh2Step& s) {
    s.cpu.q = s.cpu.m = s.cpu.t = 0;
}

inline void sh2_op_div0s(Sh2Step& s) {
    s.cpu.q = s.rn() >> 31;
    s.cpu.m = s.rm() >> 31;
    s.cpu.t = s.cpu.q ^ s.cpu.m;
}

// One bit of a non-restoring division: the divisor is subtracted while the remainder has its sign, and
// added back otherwise.
inline void sh2_op_div1(Sh2Step& s) {
    uint64_t remainder = uint64_t(s.rn()) * 2 + s.cpu.t;
    s.rn() = uint32_t(remainder);
    remainder = s.cpu.q == s.cpu.m ? remainder - s.rm() : remainder + s.rm();
    s.rn() = uint32_t(remainder);
    const uint32_t differs = remainder >> 32 & 1;
    s.cpu.q = s.cpu.m ^ differs;
    s.cpu.t = differs ^ 1;
}

inline void sh2_set_mac(Sh2Context& cpu, uint64_t value) {
    cpu.mach = uint32_t(value >> 32);
    cpu.macl = uint32_t(value);
}

inline void sh2_op_clrmac(Sh2Step& s) {
    sh2_set_mac(s.cpu, 0);
}

template <class T>
void sh2_op_multiply(Sh2Step& s) {
    s.cpu.macl = uint32_t(T(s.rn())) * uint32_t(T(s.rm()));
}

template <class T>
void sh2_op_multiply_wide(Sh2Step& s) {
    sh2_set_mac(s.cpu, uint64_t(T(s.rn())) * uint64_t(T(s.rm())));
}

// With S set, MAC.L saturates at 48 bits. MAC.W saturates to 32 bits, but only once MACH holds more than
// a sign.
template <class T>
struct Sh2MultiplyAccumulate {
    using Factor = std::make_signed_t<T>;

    static bool try_direct(Sh2Step& s) {
        if (&s.rm() == &s.rn()) return false;
        const Sh2Source<T> first(s, s.rm()), second(s, s.rn());
        if (!first.is_direct() || !second.is_direct()) return false;
        s.rm() += sizeof(T);
        s.rn() += sizeof(T);
        accumulate(s.cpu, int64_t(Factor(first.read(s))) * Factor(second.read(s)));
        return true;
    }

    static void through_handler(Sh2Step& s) {
        const int64_t first = read_factor(s, s.rm());
        accumulate(s.cpu, first * read_factor(s, s.rn()));
    }

private:
    static Factor read_factor(Sh2Step& s, uint32_t& pointer) {
        const uint32_t address = pointer;
        pointer += sizeof(T);
        return Factor(s.read<T>(address));
    }

    static void accumulate(Sh2Context& cpu, int64_t product) {
        auto sum = int64_t((uint64_t(cpu.mach) << 32 | cpu.macl) + uint64_t(product));
        if (cpu.s) {
            constexpr int64_t LIMIT = int64_t(1) << 47;
            if (sizeof(T) == 4)
                sum = std::clamp(sum, -LIMIT, LIMIT - 1);
            else if (sum >> 32 < -1 || sum >> 32 > 0)
                sum = sum < 0 ? INT32_MIN : INT32_MAX;
        }
        sh2_set_mac(cpu, uint64_t(sum));
    }
};
