// Fills the dispatch table from the bit patterns of the instruction families.

#include "cpu/m68k/dispatch.h"

#include "cpu/m68k/exceptions.h"
#include "cpu/m68k/m68k.h"

#include <algorithm>
#include <string_view>

// Turns written bit patterns into entries of the opcode table. Copies of a pattern have their
// letters fixed by with(), and serve() enters one handler for every value of the letters left. The
// table is built once in the main instance and copied to the sub instance last, so later changes
// to one would not reach the other.
M68kPattern::M68kPattern(const char* text) {
    std::ranges::remove_copy(std::string_view(text), bits.rbegin(), ' ');
}

M68kPattern M68kPattern::with(char field, unsigned value) const {
    M68kPattern pattern = *this;
    for (char& letter : pattern.bits) {
        if (letter != field) continue;
        letter = value & 1 ? '1' : '0';
        value >>= 1;
    }
    return pattern;
}

M68kPattern M68kPattern::with(M68kForm form, char mode_field, char register_field) const {
    constexpr unsigned LAST_MODE = 7;
    const unsigned number = unsigned(form);
    if (number < LAST_MODE) return with(mode_field, number);
    // Number 9, for example, becomes mode 7 with register 2.
    return with(mode_field, LAST_MODE).with(register_field, number - LAST_MODE);
}

void M68kPattern::serve(M68kHandler handler) const {
    unsigned ones = 0;
    unsigned open = 0;
    for (unsigned index = 0; index < bits.size(); ++index) {
        if (bits[index] == '1')
            ones |= 1u << index;
        else if (bits[index] != '0')
            open |= 1u << index;
    }
    // Counts down through every combination of the open bits.
    for (unsigned fields = open; fields != 0; fields = (fields - 1) & open)
        m68k_main_context.dispatch[ones | fields] = handler;
    // The loop ends before the case with every open bit clear: open bits 101 give 101, 100 and
    // 001, and this adds 000.
    m68k_main_context.dispatch[ones] = handler;
}

namespace {

M68kCycles m68k_op_illegal(M68kContext& cpu, M68kInstruction& op) {
    return m68k_refuse_instruction(cpu, op, M68K_VECTOR_ILLEGAL);
}

} // namespace

void m68k_build_dispatch_table() {
    if (m68k_main_context.dispatch.front()) return;
    // Must precede the families, which overwrite it. It also fills entry 0, by which the test
    // above knows a built table.
    m68k_main_context.dispatch.fill(m68k_handler<m68k_op_illegal>);
    m68k_serve_arithmetic();
    m68k_serve_bits();
    m68k_serve_flow();
    m68k_serve_moves();
    m68k_serve_system();
    m68k_sub_context.dispatch = m68k_main_context.dispatch;
}
