// The table that leads from an opcode word to its handler, and the means by which each family of
// instructions enters itself there, as bit patterns written the way Motorola's manual writes them.
#pragma once

#include "cpu/m68k/operand.h"

// An operation is entered with the PC past the opcode word, and returns the instruction's time. Devices
// therefore see the cycle count of the instruction's start.
using M68kOperation = M68kCycles (*)(M68kContext& cpu, M68kInstruction& op);

inline void m68k_dispatch(M68kContext& cpu, const uint8_t* words) {
    const uint16_t opcode = load_host16(words);
    cpu.dispatch[opcode](cpu, opcode, words + 2);
}

inline bool m68k_is_safe(const M68kWindow& window, uint32_t pc) {
    return pc - window.origin < window.safe_size && (pc - window.origin) % 2 == 0;
}

inline void m68k_dispatch_at(M68kContext& cpu, uint32_t pc) {
    m68k_dispatch(cpu, cpu.window.code + (pc - cpu.window.origin));
}

// Each handler hands on to the next by a tail call. The chain returns, with the PC in the context, when the
// countdown runs out or the PC leaves the safe part of the window.
template <M68kOperation operation>
[[gnu::flatten]] void m68k_handler(M68kContext& cpu, uint32_t opcode, const uint8_t* words) {
    M68kInstruction op{opcode, words};
    const M68kCycles cycles = operation(cpu, op);
    if (op.jumped) {
        if ((cpu.countdown -= cycles) >= 0 && m68k_is_safe(cpu.window, op.target)) [[likely]]
            return m68k_dispatch_at(cpu, op.target);
        cpu.pc = op.target;
    } else {
        if ((cpu.countdown -= cycles) >= 0 && op.words < cpu.window.safe_end) [[likely]]
            return m68k_dispatch(cpu, op.words);
        cpu.pc = m68k_pc(cpu, op);
    }
}

// Sixteen bits, with spaces at will. A letter is a bit of a field, which takes every value until it is fixed.
class M68kPattern {
public:
    M68kPattern(const char* text);

    M68kPattern with(char field, unsigned value) const;
    M68kPattern with(M68kForm form, char mode_field = 'm', char register_field = 'r') const;

    // Takes the opcodes over from any handler that served them before.
    void serve(M68kHandler handler) const;

private:
    std::array<char, 16> bits{}; // From bit 0 up.
};

// The pattern with the usual size code in its field "ss".
template <class T>
M68kPattern m68k_sized(M68kPattern pattern) {
    return pattern.with('s', sizeof(T) / 2);
}

// Motorola's addressing categories, with a bit for each form.
template <M68kForm... forms>
constexpr unsigned M68K_FORMS = ((1u << int(forms)) | ...);

constexpr unsigned M68K_ALL = (1u << M68K_FORM_COUNT) - 1;
constexpr unsigned M68K_DATA = M68K_ALL & ~M68K_FORMS<M68kForm::A>;
constexpr unsigned M68K_MEMORY = M68K_DATA & ~M68K_FORMS<M68kForm::D>;
constexpr unsigned M68K_CONTROL = M68K_MEMORY & ~M68K_FORMS<M68kForm::Pi, M68kForm::Pd, M68kForm::I>;
constexpr unsigned M68K_ALTERABLE = M68K_ALL & ~M68K_FORMS<M68kForm::Pcdi, M68kForm::Pcix, M68kForm::I>;
constexpr unsigned M68K_DATA_ALTERABLE = M68K_DATA & M68K_ALTERABLE;
constexpr unsigned M68K_MEMORY_ALTERABLE = M68K_MEMORY & M68K_ALTERABLE;

// An address register has no byte.
template <class T>
constexpr unsigned M68K_ALL_OF_SIZE = sizeof(T) == 1 ? M68K_DATA : M68K_ALL;

// Calls `visit` with each value whose bit is in the set, as a constant that can be a template's argument.
template <class Value, unsigned set, class Visit>
void m68k_for_each(const Visit& visit) {
    if constexpr (set != 0) {
        visit(std::integral_constant<Value, Value(std::countr_zero(set))>());
        m68k_for_each<Value, (set & (set - 1))>(visit);
    }
}

template <M68kOperation operation>
void m68k_serve(M68kPattern pattern) {
    pattern.serve(m68k_handler<operation>);
}

// Serves the pattern's field "mmm rrr" in each of the forms with the operation that `Choose` returns for it.
template <unsigned forms, class Choose>
void m68k_serve(M68kPattern pattern, Choose) {
    m68k_for_each<M68kForm, forms>(
        [&]<class Form>(Form form) { m68k_serve<Choose{}(Form{})>(pattern.with(form)); });
}

// The families, one in each ops_ file.
void m68k_serve_arithmetic();
void m68k_serve_bits();
void m68k_serve_flow();
void m68k_serve_moves();
void m68k_serve_system();
