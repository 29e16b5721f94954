// The table that leads from an opcode word to its handler, and the means by which each family of
// instructions enters itself there, as bit patterns written the way Motorola's manual writes them.
#pragma once

#include "cpu/m68k/operand.h"

// A handler is entered with the PC past the opcode word, and returns the instruction's time. Devices
// therefore see the cycle count of the instruction's start.
using M68kHandler = M68kCycles (*)(M68kContext& cpu, M68kInstruction op);

extern std::array<M68kHandler, 0x10000> m68k_dispatch_table;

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

// Serves the pattern's field "mmm rrr" in each of the forms with the handler that `choose` returns for it.
template <unsigned forms, class Choose>
void m68k_serve(M68kPattern pattern, const Choose& choose) {
    m68k_for_each<M68kForm, forms>([&](auto form) { pattern.with(form).serve(choose(form)); });
}

inline void m68k_serve(M68kPattern pattern, M68kHandler handler) {
    pattern.serve(handler);
}

// The families, one in each ops_ file.
void m68k_serve_arithmetic();
void m68k_serve_bits();
void m68k_serve_flow();
void m68k_serve_moves();
void m68k_serve_system();
