// Operands in the twelve effective-address forms. The form and the size are template arguments, so that each
// handler is straight-line code that decodes only register numbers.
#pragma once

#include "cpu/m68k/instruction.h"
#include "cpu/m68k/status.h"

// Registers by a number of four bits: D0 to D7, then A0 to A7, as they lie in the context.
inline uint8_t* m68k_register_bytes(M68kState& state, unsigned number) {
    static_assert(offsetof(M68kState, a) == offsetof(M68kState, d) + sizeof state.d);
    return reinterpret_cast<uint8_t*>(&state) + offsetof(M68kState, d) + number * sizeof(uint32_t);
}

inline uint32_t m68k_get_register(M68kState& state, unsigned number) {
    return load<uint32_t>(m68k_register_bytes(state, number));
}

inline void m68k_set_register(M68kState& state, unsigned number, uint32_t value) {
    store(m68k_register_bytes(state, number), value);
}

// A byte or word result leaves the rest of a data register alone.
template <class T>
inline void m68k_set_low(uint32_t& reg, T value) {
    constexpr size_t OFFSET = std::endian::native == std::endian::little ? 0 : sizeof reg - sizeof value;
    store(reinterpret_cast<uint8_t*>(&reg) + OFFSET, value);
}

// The first seven are the modes 0 to 6; the rest are mode 7 with the register fields 0 to 4.
enum class M68kForm {
    D,    // Dn
    A,    // An
    Ai,   // (An)
    Pi,   // (An)+
    Pd,   // -(An)
    Di,   // d16(An)
    Ix,   // d8(An,Xn)
    Aw,   // abs.W
    Al,   // abs.L
    Pcdi, // d16(PC)
    Pcix, // d8(PC,Xn)
    I,    // #imm
};

constexpr unsigned M68K_FORM_COUNT = 12;

// Cycles for each form, in the order above.
struct M68kFormCycles {
    int cycles[M68K_FORM_COUNT];

    constexpr int operator[](M68kForm form) const { return cycles[int(form)]; }
};

constexpr bool m68k_is_register(M68kForm form) {
    return form == M68kForm::D || form == M68kForm::A;
}

// The time that it takes to form an address and read the operand.
template <class T>
constexpr int m68k_ea_cycles(M68kForm form) {
    constexpr M68kFormCycles WORD_CYCLES = {0, 0, 4, 4, 6, 8, 10, 8, 12, 8, 10, 4};
    return WORD_CYCLES[form] + (M68K_IS_LONG<T> && !m68k_is_register(form) ? 4 : 0);
}

// The usual time of an instruction that changes its operand in place.
template <class T>
constexpr int m68k_modify_cycles(M68kForm form, int long_register_cycles) {
    if (form == M68kForm::D) return M68K_IS_LONG<T> ? long_register_cycles : 4;
    return (M68K_IS_LONG<T> ? 12 : 8) + m68k_ea_cycles<T>(form);
}

// The displacement plus the index register of a brief extension word.
inline uint32_t m68k_brief_ext_offset(M68kContext& cpu, M68kInstruction& op) {
    constexpr unsigned LONG_INDEX = 11;
    const uint16_t word = m68k_next<uint16_t>(op);
    const uint32_t index = m68k_get_register(cpu, word >> 12);
    return (bit(word, LONG_INDEX) ? index : uint32_t(int16_t(index))) + int8_t(word);
}

// The address of a memory operand. This takes its extension words and steps its register.
template <M68kForm form, class T = uint32_t>
inline uint32_t m68k_address(M68kContext& cpu, M68kInstruction& op, unsigned reg) {
    using enum M68kForm;
    // The stack pointer stays even.
    const uint32_t step = sizeof(T) == 1 && reg == 7 ? 2 : sizeof(T);
    const uint32_t base = form == Pcdi || form == Pcix ? m68k_pc(cpu, op) : cpu.a[reg];
    switch (form) {
    case Pi: cpu.a[reg] = base + step; return base;
    case Pd: return cpu.a[reg] = base - step;
    case Di:
    case Pcdi: return base + m68k_next<int16_t>(op);
    case Ix:
    case Pcix: return base + m68k_brief_ext_offset(cpu, op);
    case Aw: return m68k_next<int16_t>(op);
    case Al: return m68k_next<uint32_t>(op);
    default: return base;
    }
}

// An operand that has been located, and can be read and written any number of times.
template <class T, M68kForm form>
class M68kOperand {
public:
    M68kOperand(M68kContext& cpu, M68kInstruction& op, unsigned reg) : cpu(cpu), op(op), place(reg) {
        if constexpr (form == M68kForm::I)
            place = m68k_next<T>(op);
        else if constexpr (!m68k_is_register(form))
            place = m68k_address<form, T>(cpu, op, reg);
    }

    T read() const {
        switch (form) {
        case M68kForm::D: return T(cpu.d[place]);
        case M68kForm::A: return T(cpu.a[place]);
        case M68kForm::I: return T(place);
        default: return m68k_read<T>(cpu, op, place, ORDER);
        }
    }

    void write(T value) const {
        static_assert(form != M68kForm::A && form <= M68kForm::Al);
        if constexpr (form == M68kForm::D)
            m68k_set_low(cpu.d[place], value);
        else
            m68k_write<T>(cpu, op, place, value, ORDER);
    }

private:
    static constexpr M68kOrder ORDER = form == M68kForm::Pd ? M68kOrder::Predecrement : M68kOrder::HighFirst;

    M68kContext& cpu;
    M68kInstruction& op;
    uint32_t place; // The register's number, the address, or the immediate itself.
};

// Reads the operand that the low six bits of the opcode name.
template <class T, M68kForm form>
inline T m68k_source(M68kContext& cpu, M68kInstruction& op) {
    return M68kOperand<T, form>(cpu, op, op.y()).read();
}
