// The instruction in progress: its words, its PC, and its accesses to memory. What it needs all the time is
// passed from handler to handler in host registers, and written to the context only to call out.
#pragma once

#include "base/bits.h"
#include "cpu/m68k/memory.h"

struct M68kInstruction {
    uint32_t opcode;
    const uint8_t* words; // The next word, in the window.
    bool jumped = false;
    uint32_t target = 0;

    unsigned x() const { return bit_field(opcode, 9, 3); }
    unsigned y() const { return bit_field(opcode, 0, 3); }
};

// The address of the instruction's next word.
inline uint32_t m68k_pc(const M68kContext& cpu, const M68kInstruction& op) {
    return cpu.window.origin + uint32_t(op.words - cpu.window.code);
}

// Takes effect when the instruction ends.
inline void m68k_jump(M68kInstruction& op, uint32_t target) {
    op.jumped = true;
    op.target = target;
}

// Takes an immediate, an address or a displacement from the instruction. A byte fills the low half of a word.
template <class T>
inline T m68k_next(M68kInstruction& op) {
    using Words = std::conditional_t<M68K_IS_LONG<T>, uint32_t, uint16_t>;
    const Words words = load<Words>(op.words);
    op.words += sizeof words;
    return T(m68k_host_order(words));
}

// Runs code that expects the PC in the context. Since the instruction is read back afterwards, a
// handler need not save host registers for a call that it seldom makes.
template <class Call>
inline void m68k_call_out(M68kContext& cpu, M68kInstruction& op, Call call) {
    cpu.pc = m68k_pc(cpu, op);
    cpu.saved_opcode = op.opcode;
    cpu.saved_words = op.words;
    cpu.window.last_pass = M68K_CALLED_OUT;
    call();
    op.opcode = cpu.saved_opcode;
    op.words = cpu.saved_words;
}

template <class T>
inline T m68k_read(M68kContext& cpu, M68kInstruction& op, uint32_t address,
                   M68kOrder order = M68kOrder::HighFirst) {
    T value;
    if (!m68k_read_direct(cpu, address, value)) [[unlikely]]
        m68k_call_out(cpu, op, [&] { value = m68k_read_bus<T>(cpu, address, order); });
    return value;
}

template <class T>
inline void m68k_write(M68kContext& cpu, M68kInstruction& op, uint32_t address, T value,
                       M68kOrder order = M68kOrder::HighFirst) {
    if (!m68k_write_direct(cpu, address, value)) [[unlikely]]
        m68k_call_out(cpu, op, [&] { m68k_write_bus(cpu, address, value, order); });
}

inline void m68k_push_long(M68kContext& cpu, M68kInstruction& op, uint32_t value) {
    m68k_write(cpu, op, cpu.a[7] -= 4, value, M68kOrder::Predecrement);
}

template <class T>
inline T m68k_pop(M68kContext& cpu, M68kInstruction& op) {
    const uint32_t address = cpu.a[7];
    cpu.a[7] += sizeof(T);
    return m68k_read<T>(cpu, op, address);
}
