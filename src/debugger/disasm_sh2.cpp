// The SH-2's disassembler. Every instruction is one word. Displacements are shown in bytes, and branches by
// the address that they lead to.
#include "base/bits.h"
#include "base/text.h"
#include "debugger/disasm.h"
#include "debugger/disasm_pattern.h"
#include "s32x/sh2/sh2.h"

namespace {

// Turns one opcode into a line of text by matching patterns. disasm_sh2 prints the address and the
// opcode, instruction_text looks for the first row of the table that fits, and operand_text
// supplies the placeholders of that row's text from the opcode's bit fields. Nothing is remembered
// between calls: the address, the opcode and whether the instruction sits in a delay slot all come
// in as arguments. A new instruction needs only a new row, unless its operands call for a new
// placeholder.
constexpr bool NOT_IN_DELAY_SLOT = true;

// The placeholders:
//   {n} {m}         the register fields in bits 8-11 and 4-7
//   {d4} {d8}       a displacement of four or eight bits
//   {ahead}         a displacement from the PC register, counted from the instruction itself
//   {near} {far}    the target of a branch with eight or twelve bits
//   {imm} {vector}  the low byte
struct Sh2DisasmPattern {
    // Built from its picture at compile time. The letters only free their bits from the
    // comparison; which letter it is means nothing to the code. "0110 nnnn mmmm 0011" becomes the
    // mask F00F with the bits 6003, so 6123 fits. A picture needs exactly sixteen marks, since a
    // seventeenth would push the first out of the word.
    OpcodePattern pattern;
    // A name in braces has to be one that operand_text knows, and an opening brace needs its
    // closing one, because neither is checked.
    std::string_view text;
    uint32_t scale = 1; // The bytes in one unit of an operand's displacement.
    // A row with this set is passed over while the caller reports a delay slot.
    bool not_in_delay_slot = false;
};

// No opcode fits two rows, so the order of the rows has no effect on the result; a new row should
// keep it that way. The scale matters only beside {d4}, {d8} and {ahead}, and the branches leave
// it at 1 because branch_target doubles their displacement itself. Fixed zeros count too: 000B is
// "rts", but 010B fits no row.
constexpr Sh2DisasmPattern SH2_DISASM_PATTERNS[] = {
    // Without operands
    {"0000 0000 0000 1000", "clrt"},
    {"0000 0000 0010 1000", "clrmac"},
    {"0000 0000 0001 1001", "div0u"},
    {"0000 0000 0000 1001", "nop"},
    {"0000 0000 0010 1011", "rte"},
    {"0000 0000 0000 1011", "rts"},
    {"0000 0000 0001 1000", "sett"},
    {"0000 0000 0001 1011", "sleep"},

    // On one register
    {"0100 nnnn 0001 0101", "cmp/pl r{n}"},
    {"0100 nnnn 0001 0001", "cmp/pz r{n}"},
    {"0100 nnnn 0001 0000", "dt r{n}", 1, NOT_IN_DELAY_SLOT},
    {"0000 nnnn 0010 1001", "movt r{n}"},
    {"0100 nnnn 0000 0100", "rotl r{n}"},
    {"0100 nnnn 0000 0101", "rotr r{n}"},
    {"0100 nnnn 0010 0100", "rotcl r{n}"},
    {"0100 nnnn 0010 0101", "rotcr r{n}"},
    {"0100 nnnn 0010 0000", "shal r{n}"},
    {"0100 nnnn 0010 0001", "shar r{n}"},
    {"0100 nnnn 0000 0000", "shll r{n}"},
    {"0100 nnnn 0000 0001", "shlr r{n}"},
    {"0100 nnnn 0000 1000", "shll2 r{n}"},
    {"0100 nnnn 0000 1001", "shlr2 r{n}"},
    {"0100 nnnn 0001 1000", "shll8 r{n}"},
    {"0100 nnnn 0001 1001", "shlr8 r{n}"},
    {"0100 nnnn 0010 1000", "shll16 r{n}"},
    {"0100 nnnn 0010 1001", "shlr16 r{n}"},
    {"0000 nnnn 0000 0010", "stc sr, r{n}"},
    {"0000 nnnn 0001 0010", "stc gbr, r{n}"},
    {"0000 nnnn 0010 0010", "stc vbr, r{n}"},
    {"0000 nnnn 0000 1010", "sts mach, r{n}"},
    {"0000 nnnn 0001 1010", "sts macl, r{n}"},
    {"0000 nnnn 0010 1010", "sts pr, r{n}"},
    {"0100 nnnn 0001 1011", "tas.b (r{n})"},
    {"0100 nnnn 0000 0011", "stc.l sr, -(r{n})"},
    {"0100 nnnn 0001 0011", "stc.l gbr, -(r{n})"},
    {"0100 nnnn 0010 0011", "stc.l vbr, -(r{n})"},
    {"0100 nnnn 0000 0010", "sts.l mach, -(r{n})"},
    {"0100 nnnn 0001 0010", "sts.l macl, -(r{n})"},
    {"0100 nnnn 0010 0010", "sts.l pr, -(r{n})"},
    {"0100 nnnn 0000 1110", "ldc r{n}, sr"},
    {"0100 nnnn 0001 1110", "ldc r{n}, gbr"},
    {"0100 nnnn 0010 1110", "ldc r{n}, vbr"},
    {"0100 nnnn 0000 1010", "lds r{n}, mach"},
    {"0100 nnnn 0001 1010", "lds r{n}, macl"},
    {"0100 nnnn 0010 1010", "lds r{n}, pr"},
    {"0100 nnnn 0010 1011", "jmp (r{n})"},
    {"0100 nnnn 0000 1011", "jsr (r{n})"},
    {"0100 nnnn 0000 0111", "ldc.l (r{n})+, sr"},
    {"0100 nnnn 0001 0111", "ldc.l (r{n})+, gbr"},
    {"0100 nnnn 0010 0111", "ldc.l (r{n})+, vbr"},
    {"0100 nnnn 0000 0110", "lds.l (r{n})+, mach"},
    {"0100 nnnn 0001 0110", "lds.l (r{n})+, macl"},
    {"0100 nnnn 0010 0110", "lds.l (r{n})+, pr"},
    {"0000 nnnn 0010 0011", "braf r{n}", 1, NOT_IN_DELAY_SLOT},
    {"0000 nnnn 0000 0011", "bsrf r{n}", 1, NOT_IN_DELAY_SLOT},

    // On two registers
    {"0011 nnnn mmmm 1100", "add r{m}, r{n}"},
    {"0011 nnnn mmmm 1110", "addc r{m}, r{n}"},
    {"0011 nnnn mmmm 1111", "addv r{m}, r{n}"},
    {"0010 nnnn mmmm 1001", "and r{m}, r{n}"},
    {"0011 nnnn mmmm 0000", "cmp/eq r{m}, r{n}"},
    {"0011 nnnn mmmm 0010", "cmp/hs r{m}, r{n}"},
    {"0011 nnnn mmmm 0011", "cmp/ge r{m}, r{n}"},
    {"0011 nnnn mmmm 0110", "cmp/hi r{m}, r{n}"},
    {"0011 nnnn mmmm 0111", "cmp/gt r{m}, r{n}"},
    {"0010 nnnn mmmm 1100", "cmp/str r{m}, r{n}"},
    {"0011 nnnn mmmm 0100", "div1 r{m}, r{n}"},
    {"0010 nnnn mmmm 0111", "div0s r{m}, r{n}"},
    {"0011 nnnn mmmm 1101", "dmuls.l r{m}, r{n}", 1, NOT_IN_DELAY_SLOT},
    {"0011 nnnn mmmm 0101", "dmulu.l r{m}, r{n}", 1, NOT_IN_DELAY_SLOT},
    {"0110 nnnn mmmm 1110", "exts.b r{m}, r{n}"},
    {"0110 nnnn mmmm 1111", "exts.w r{m}, r{n}"},
    {"0110 nnnn mmmm 1100", "extu.b r{m}, r{n}"},
    {"0110 nnnn mmmm 1101", "extu.w r{m}, r{n}"},
    {"0110 nnnn mmmm 0011", "mov r{m}, r{n}"},
    {"0000 nnnn mmmm 0111", "mul.l r{m}, r{n}", 1, NOT_IN_DELAY_SLOT},
    {"0010 nnnn mmmm 1111", "muls.w r{m}, r{n}"},
    {"0010 nnnn mmmm 1110", "mulu.w r{m}, r{n}"},
    {"0110 nnnn mmmm 1011", "neg r{m}, r{n}"},
    {"0110 nnnn mmmm 1010", "negc r{m}, r{n}"},
    {"0110 nnnn mmmm 0111", "not r{m}, r{n}"},
    {"0010 nnnn mmmm 1011", "or r{m}, r{n}"},
    {"0011 nnnn mmmm 1000", "sub r{m}, r{n}"},
    {"0011 nnnn mmmm 1010", "subc r{m}, r{n}"},
    {"0011 nnnn mmmm 1011", "subv r{m}, r{n}"},
    {"0110 nnnn mmmm 1000", "swap.b r{m}, r{n}"},
    {"0110 nnnn mmmm 1001", "swap.w r{m}, r{n}"},
    {"0010 nnnn mmmm 1000", "tst r{m}, r{n}"},
    {"0010 nnnn mmmm 1010", "xor r{m}, r{n}"},
    {"0010 nnnn mmmm 1101", "xtrct r{m}, r{n}"},
    {"0010 nnnn mmmm 0000", "mov.b r{m}, (r{n})"},
    {"0010 nnnn mmmm 0001", "mov.w r{m}, (r{n})"},
    {"0010 nnnn mmmm 0010", "mov.l r{m}, (r{n})"},
    {"0110 nnnn mmmm 0000", "mov.b (r{m}), r{n}"},
    {"0110 nnnn mmmm 0001", "mov.w (r{m}), r{n}"},
    {"0110 nnnn mmmm 0010", "mov.l (r{m}), r{n}"},
    {"0000 nnnn mmmm 1111", "mac.l (r{m})+, (r{n})+", 1, NOT_IN_DELAY_SLOT},
    {"0100 nnnn mmmm 1111", "mac.w (r{m})+, (r{n})+"},
    {"0110 nnnn mmmm 0100", "mov.b (r{m})+, r{n}"},
    {"0110 nnnn mmmm 0101", "mov.w (r{m})+, r{n}"},
    {"0110 nnnn mmmm 0110", "mov.l (r{m})+, r{n}"},
    {"0010 nnnn mmmm 0100", "mov.b r{m}, -(r{n})"},
    {"0010 nnnn mmmm 0101", "mov.w r{m}, -(r{n})"},
    {"0010 nnnn mmmm 0110", "mov.l r{m}, -(r{n})"},
    {"0000 nnnn mmmm 0100", "mov.b r{m}, (r0, r{n})"},
    {"0000 nnnn mmmm 0101", "mov.w r{m}, (r0, r{n})"},
    {"0000 nnnn mmmm 0110", "mov.l r{m}, (r0, r{n})"},
    {"0000 nnnn mmmm 1100", "mov.b (r0, r{m}), r{n}"},
    {"0000 nnnn mmmm 1101", "mov.w (r0, r{m}), r{n}"},
    {"0000 nnnn mmmm 1110", "mov.l (r0, r{m}), r{n}"},

    // With a displacement
    {"1000 0100 mmmm dddd", "mov.b ({d4}, r{m}), r0"},
    {"1000 0101 mmmm dddd", "mov.w ({d4}, r{m}), r0", 2},
    {"1000 0000 mmmm dddd", "mov.b r0, ({d4}, r{m})"},
    {"1000 0001 mmmm dddd", "mov.w r0, ({d4}, r{m})", 2},
    {"0001 nnnn mmmm dddd", "mov.l r{m}, ({d4}, r{n})", 4},
    {"0101 nnnn mmmm dddd", "mov.l ({d4}, r{m}), r{n}", 4},
    {"1100 0000 dddd dddd", "mov.b r0, ({d8}, gbr)"},
    {"1100 0001 dddd dddd", "mov.w r0, ({d8}, gbr)", 2},
    {"1100 0010 dddd dddd", "mov.l r0, ({d8}, gbr)", 4},
    {"1100 0100 dddd dddd", "mov.b ({d8}, gbr), r0"},
    {"1100 0101 dddd dddd", "mov.w ({d8}, gbr), r0", 2},
    {"1100 0110 dddd dddd", "mov.l ({d8}, gbr), r0", 4},
    {"1100 0111 dddd dddd", "mova ({ahead}, pc), r0", 4},
    {"1001 nnnn dddd dddd", "mov.w ({ahead}, pc), r{n}", 2},
    {"1101 nnnn dddd dddd", "mov.l ({ahead}, pc), r{n}", 4},
    {"1000 1011 dddd dddd", "bf {near}"},
    {"1000 1111 dddd dddd", "bf/s {near}", 1, NOT_IN_DELAY_SLOT},
    {"1000 1001 dddd dddd", "bt {near}"},
    {"1000 1101 dddd dddd", "bt/s {near}", 1, NOT_IN_DELAY_SLOT},
    {"1010 dddd dddd dddd", "bra {far}"},
    {"1011 dddd dddd dddd", "bsr {far}"},

    // With an immediate
    {"1100 1101 iiii iiii", "and.b #{imm}, (r0, gbr)"},
    {"1100 1111 iiii iiii", "or.b #{imm}, (r0, gbr)"},
    {"1100 1100 iiii iiii", "tst.b #{imm}, (r0, gbr)"},
    {"1100 1110 iiii iiii", "xor.b #{imm}, (r0, gbr)"},
    {"1100 1001 iiii iiii", "and #{imm}, r0"},
    {"1000 1000 iiii iiii", "cmp/eq #{imm}, r0"},
    {"1100 1011 iiii iiii", "or #{imm}, r0"},
    {"1100 1000 iiii iiii", "tst #{imm}, r0"},
    {"1100 1010 iiii iiii", "xor #{imm}, r0"},
    {"1100 0011 iiii iiii", "trapa #{vector}"},
    {"0111 nnnn iiii iiii", "add #{imm}, r{n}"},
    {"1110 nnnn iiii iiii", "mov #{imm}, r{n}"},
};

// Gives the text for one placeholder. Registers come out in decimal, everything else in
// hexadecimal.
std::string operand_text(std::string_view name, uint32_t address, uint16_t opcode, uint32_t scale) {
    // The displacement is signed and counts words from a point SH2_PC_LEAD bytes past the branch.
    // In AFFE the low twelve bits are FFE, or -2, so the target lies four bytes below that point.
    // The sum is unsigned and wraps at 32 bits.
    const auto branch_target = [&](unsigned width) {
        return text_printf("%08X", address + SH2_PC_LEAD + sign_extend(opcode, width) * 2);
    };
    if (name == "n") return std::to_string(bit_field(opcode, 8, 4));
    if (name == "m") return std::to_string(bit_field(opcode, 4, 4));
    // Unsigned, so it only reaches upwards. 8523 has 3 in its low bits and a scale of 2, which
    // gives "mov.w (006, r2), r0".
    if (name == "d4") return text_printf("%03X", bit_field(opcode, 0, 4) * scale);
    if (name == "d8") return text_printf("%03X", low_byte(opcode) * scale);
    // The lead is added after scaling, since it is in bytes already: D102 holds 2 at a scale of 4,
    // which gives 8 plus SH2_PC_LEAD.
    if (name == "ahead") return text_printf("%03X", low_byte(opcode) * scale + SH2_PC_LEAD);
    if (name == "near") return branch_target(8);
    if (name == "far") return branch_target(12);
    // What is left is {imm}, padded to two digits, and {vector}, which is not padded; a name
    // unknown above would end up here as well. The byte is shown without its sign: 71FF reads "add
    // #FF, r1", although the processor adds -1.
    return text_printf("%0*X", name == "imm" ? 2 : 1, low_byte(opcode));
}

std::string instruction_text(uint32_t address, uint16_t opcode, bool in_delay_slot) {
    for (const Sh2DisasmPattern& row : SH2_DISASM_PATTERNS) {
        // A flagged row does not end the search, but as no other row fits the same opcode, the
        // loop then runs out. 4110 is "dt r1" outside a delay slot and "unrecognized" in one.
        if (!row.pattern.matches(opcode) || (in_delay_slot && row.not_in_delay_slot)) continue;
        // The lambda may hold references to the arguments and the row because fill_placeholders
        // calls it before returning. For 6123 it is asked for "m", then for "n", and the result is
        // "mov r2, r1".
        return fill_placeholders(
            row.text, [&](std::string_view name) { return operand_text(name, address, opcode, row.scale); });
    }
    return "unrecognized";
}

} // namespace

// The address is not moved on, so a caller that lists code has to add 2 for each line itself.
// Opcode 0009 at 06000000 gives "06000000:0009", three spaces and "nop".
std::string disasm_sh2(uint32_t address, uint16_t opcode, bool in_delay_slot) {
    return text_printf("%08X:%04X   ", address, opcode) + instruction_text(address, opcode, in_delay_slot);
}
