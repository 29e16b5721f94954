// The Z80's disassembler: a table of texts for each page of opcodes. In a text "*" stands for a byte that
// follows the opcode, "#" for a word, and "%" for the letter of the index register.
#include "base/bits.h"
#include "base/text.h"
#include "debugger/disasm.h"

#include <algorithm>
#include <array>

namespace {

// Decodes one instruction in two stages. Four pages of 256 texts are built once at start-up, from
// the listed quarters and from rules on the opcode's bit fields. disasm_z80 then takes bytes
// through a ByteStream, lets the prefixes choose the page, and replaces the marks in the text
// found there with the bytes that follow. The stream moves the caller's pc and collects the hex
// digits, so bytes have to be taken in the order in which they lie in memory.
constexpr uint8_t PREFIX_BITS = 0xCB;
constexpr uint8_t PREFIX_IX = 0xDD;
constexpr uint8_t PREFIX_EXTENDED = 0xED;
constexpr uint8_t PREFIX_IY = 0xFD;

constexpr uint8_t OPCODE_LD_H = 0x26;
constexpr uint8_t OPCODE_HALT = 0x76;
constexpr uint8_t OPCODE_JP_HL = 0xE9;
constexpr uint8_t OPCODE_EX_DE_HL = 0xEB;
constexpr uint8_t EXTENDED_UNNUMBERED = 0x4E;

constexpr const char* UNDEFINED = "UNDEF";

// In the order of the three-bit register field; 6 is the byte in memory at HL, not a register.
constexpr const char* REGISTERS[] = {"B", "C", "D", "E", "H", "L", "(HL)", "A"};
// Each entry brings its own space or comma, so that the operand can be appended directly: 96 is
// row 2 and operand 6, "SUB (HL)".
constexpr const char* ARITHMETIC[] = {"ADD A,", "ADC A,", "SUB ", "SBC A,", "AND ", "XOR ", "OR ", "CP "};
constexpr const char* SHIFTS[] = {"RLC", "RRC", "RL", "RR", "SLA", "SRA", "SLL", "SRL"};
constexpr const char* BIT_OPERATIONS[] = {"BIT", "RES", "SET"};

// A page falls into four quarters. Those that follow no rule are listed; an empty text is no instruction.
using Quarter = std::array<std::string_view, 64>;

// clang-format off
constexpr Quarter MAIN_FROM_00 = {
    "NOP",       "LD BC,#h",  "LD (BC),A",  "INC BC", "INC B",    "DEC B",    "LD B,*h",    "RLCA",
    "EX AF,AF'", "ADD HL,BC", "LD A,(BC)",  "DEC BC", "INC C",    "DEC C",    "LD C,*h",    "RRCA",
    "DJNZ *h",   "LD DE,#h",  "LD (DE),A",  "INC DE", "INC D",    "DEC D",    "LD D,*h",    "RLA",
    "JR *h",     "ADD HL,DE", "LD A,(DE)",  "DEC DE", "INC E",    "DEC E",    "LD E,*h",    "RRA",
    "JR NZ,*h",  "LD HL,#h",  "LD (#h),HL", "INC HL", "INC H",    "DEC H",    "LD H,*h",    "DAA",
    "JR Z,*h",   "ADD HL,HL", "LD HL,(#h)", "DEC HL", "INC L",    "DEC L",    "LD L,*h",    "CPL",
    "JR NC,*h",  "LD SP,#h",  "LD (#h),A",  "INC SP", "INC (HL)", "DEC (HL)", "LD (HL),*h", "SCF",
    "JR C,*h",   "ADD HL,SP", "LD A,(#h)",  "DEC SP", "INC A",    "DEC A",    "LD A,*h",    "CCF",
};

// The entries for CB, DD, ED and FD are empty, as these bytes are prefixes. take_mnemonic catches
// them before it looks at the main page, but a DD, ED or FD that follows an index prefix does get
// its text from here and reads as undefined.
constexpr Quarter MAIN_FROM_C0 = {
    "RET NZ", "POP BC",   "JP NZ,#h", "JP #h",      "CALL NZ,#h", "PUSH BC", "ADD A,*h", "RST 00h",
    "RET Z",  "RET",      "JP Z,#h",  "",           "CALL Z,#h",  "CALL #h", "ADC A,*h", "RST 08h",
    "RET NC", "POP DE",   "JP NC,#h", "OUT (*h),A", "CALL NC,#h", "PUSH DE", "SUB *h",   "RST 10h",
    "RET C",  "EXX",      "JP C,#h",  "IN A,(*h)",  "CALL C,#h",  "",        "SBC A,*h", "RST 18h",
    "RET PO", "POP HL",   "JP PO,#h", "EX (SP),HL", "CALL PO,#h", "PUSH HL", "AND *h",   "RST 20h",
    "RET PE", "JP (HL)",  "JP PE,#h", "EX DE,HL",   "CALL PE,#h", "",        "XOR *h",   "RST 28h",
    "RET P",  "POP AF",   "JP P,#h",  "DI",         "CALL P,#h",  "PUSH AF", "OR *h",    "RST 30h",
    "RET M",  "LD SP,HL", "JP M,#h",  "EI",         "CALL M,#h",  "",        "CP *h",    "RST 38h",
};

constexpr Quarter EXTENDED_FROM_40 = {
    "IN B,(C)", "OUT (C),B", "SBC HL,BC", "LD (#h),BC", "NEG", "RETN", "IM 0", "LD I,A",
    "IN C,(C)", "OUT (C),C", "ADC HL,BC", "LD BC,(#h)", "",    "RETI", "",     "LD R,A",
    "IN D,(C)", "OUT (C),D", "SBC HL,DE", "LD (#h),DE", "",    "",     "IM 1", "LD A,I",
    "IN E,(C)", "OUT (C),E", "ADC HL,DE", "LD DE,(#h)", "",    "",     "IM 2", "LD A,R",
    "IN H,(C)", "OUT (C),H", "SBC HL,HL", "LD (#h),HL", "",    "",     "",     "RRD",
    "IN L,(C)", "OUT (C),L", "ADC HL,HL", "LD HL,(#h)", "",    "",     "",     "RLD",
    "IN F,(C)", "OUT (C),0", "SBC HL,SP", "LD (#h),SP", "",    "",     "",     "",
    "IN A,(C)", "OUT (C),A", "ADC HL,SP", "LD SP,(#h)", "",    "",     "",     "",
};

constexpr Quarter EXTENDED_FROM_80 = {
    "",     "",     "",     "",     "", "", "", "", "",     "",     "",     "",     "", "", "", "",
    "",     "",     "",     "",     "", "", "", "", "",     "",     "",     "",     "", "", "", "",
    "LDI",  "CPI",  "INI",  "OUTI", "", "", "", "", "LDD",  "CPD",  "IND",  "OUTD", "", "", "", "",
    "LDIR", "CPIR", "INIR", "OTIR", "", "", "", "", "LDDR", "CPDR", "INDR", "OTDR", "", "", "", "",
};
// clang-format on

struct Opcode {
    uint8_t value;

    // 5E is 01 011 110 in binary: quarter 1, row 3 and operand 6, which main_mnemonic turns into
    // "LD E,(HL)".
    unsigned quarter() const { return bit_field(value, 6, 2); }
    unsigned row() const { return bit_field(value, 3, 3); }
    const char* operand() const { return REGISTERS[bit_field(value, 0, 3)]; }

    std::string listed_in(const Quarter& texts) const {
        // The remainder drops the two quarter bits, so one method serves all the lists: 5B picks
        // entry 27, which is "LD DE,(#h)" in EXTENDED_FROM_40.
        const std::string_view text = texts[value % texts.size()];
        return text.empty() ? text_printf("%s %.2X", UNDEFINED, value) : std::string(text);
    }
};

std::string main_mnemonic(Opcode opcode) {
    switch (opcode.quarter()) {
    case 0: return opcode.listed_in(MAIN_FROM_00);
    case 1:
        // By the rule below, this opcode would read as a load from (HL) to (HL).
        if (opcode.value == OPCODE_HALT) return "HALT";
        return text_printf("LD %s,%s", REGISTERS[opcode.row()], opcode.operand());
    case 2: return std::string(ARITHMETIC[opcode.row()]) + opcode.operand();
    default: return opcode.listed_in(MAIN_FROM_C0);
    }
}

std::string bits_mnemonic(Opcode opcode) {
    const std::string_view operand = opcode.operand();
    if (opcode.quarter() == 0)
        return text_fill("%s %s", {SHIFTS[opcode.row()], operand == "(HL)" ? "xHL" : operand});
    // Quarter 0 has returned by now, so the index cannot fall below zero. The row is the number of
    // the bit: 7E gives "BIT 7,(HL)".
    return text_printf("%s %u,%s", BIT_OPERATIONS[opcode.quarter() - 1], opcode.row(), opcode.operand());
}

std::string extended_mnemonic(Opcode opcode) {
    switch (opcode.quarter()) {
    case 1: return opcode.value == EXTENDED_UNNUMBERED ? UNDEFINED : opcode.listed_in(EXTENDED_FROM_40);
    case 2: return opcode.listed_in(EXTENDED_FROM_80);
    // An empty list makes the opcodes of quarters 0 and 3 read as undefined, with their number.
    default: return opcode.listed_in({});
    }
}

// A prefix puts the index register in the place of HL and its halves. Beside an indexed memory operand, H
// and L stay what they are.
std::string index_mnemonic(Opcode opcode) {
    if (opcode.value == OPCODE_LD_H) return "LD I%Xh,*h";
    // Has to come before the search for "(HL)": this jump has no displacement, so its text must
    // not claim another byte.
    if (opcode.value == OPCODE_JP_HL) return "JP (I%)";
    std::string text = main_mnemonic(opcode);
    if (opcode.value == OPCODE_EX_DE_HL) return text;
    // The new mark keeps the order of the bytes: "LD (HL),*h" becomes "LD (I%+*h),*h", and the
    // displacement does precede the immediate byte. Returning here preserves the H in "LD
    // H,(I%+*h)".
    if (const size_t memory = text.find("(HL)"); memory != text.npos)
        return text.replace(memory, 4, "(I%+*h)");

    // Visits the operand after the space and after each comma. Replacements are made only behind
    // `before`, so it remains a valid position. "LD H,L" becomes "LD I%h,I%l", and a text without
    // a space is left alone.
    for (size_t before = text.find(' '); before != text.npos; before = text.find(',', before + 1)) {
        const size_t start = before + 1;
        const std::string operand = text.substr(start, text.find(',', start) - start);
        if (operand == "HL") text.replace(start, 2, "I%");
        if (operand == "H") text.replace(start, 1, "I%h");
        if (operand == "L") text.replace(start, 1, "I%l");
    }
    return text;
}

using Page = std::array<std::string, 256>;

Page make_page(std::string (*mnemonic)(Opcode)) {
    Page page;
    // A counter of one byte would wrap after 255 and never end the loop.
    for (size_t value = 0; value < page.size(); value++)
        page[value] = mnemonic({uint8_t(value)});
    return page;
}

// The pages are filled during static initialization, so nothing that runs earlier may call
// disasm_z80.
const Page z80_mnemonics_main = make_page(main_mnemonic);
const Page z80_mnemonics_cb = make_page(bits_mnemonic);
const Page z80_mnemonics_ed = make_page(extended_mnemonic);
const Page z80_mnemonics_index = make_page(index_mnemonic);

struct ByteStream {
    ByteView memory;
    // The caller's own counter, which therefore points behind the instruction when decoding is
    // done.
    uint16_t& pc;
    std::string hex{}; // The bytes taken so far.

    uint8_t take() {
        // Wraps at the end of the memory, which must not be empty. pc itself is not reduced to the
        // memory's size and wraps at 64 KB.
        const uint8_t byte = memory[pc++ % memory.size()];
        hex += text_printf("%.2X", byte);
        return byte;
    }
};

std::string take_indexed(ByteStream& stream, char letter) {
    const uint8_t opcode = stream.take();
    if (opcode == PREFIX_BITS) {
        // Here alone the displacement comes before the opcode.
        const uint8_t displacement = stream.take();
        return z80_mnemonics_cb[stream.take()] + text_printf(", (I%c+%.2X)", letter, displacement);
    }
    std::string text = z80_mnemonics_index[opcode];
    std::ranges::replace(text, '%', letter);
    return text;
}

std::string take_mnemonic(ByteStream& stream) {
    switch (const uint8_t opcode = stream.take()) {
    case PREFIX_BITS: return z80_mnemonics_cb[stream.take()];
    case PREFIX_EXTENDED: return z80_mnemonics_ed[stream.take()];
    case PREFIX_IX: return take_indexed(stream, 'X');
    case PREFIX_IY: return take_indexed(stream, 'Y');
    default: return z80_mnemonics_main[opcode];
    }
}

} // namespace

std::string disasm_z80(ByteView memory, uint16_t& pc) {
    // Kept for the printout, as taking bytes moves pc.
    const uint16_t address = pc;
    ByteStream stream{memory, pc};
    std::string text;
    for (const char mark : take_mnemonic(stream)) {
        if (mark == '*' || mark == '#') {
            // The low byte of a word comes first: 21 34 12 gives "LD HL,1234h". Numbers are not
            // padded, so 3E 05 gives "LD A,5h", and relative jumps show their raw displacement
            // byte instead of a target.
            const uint8_t low = stream.take();
            text += text_printf("%X", mark == '#' ? make_word(stream.take(), low) : low);
        } else {
            text += mark;
        }
    }
    // The hex digits are complete only now that the loop has taken the operands.
    return text_printf("%.4X: %-18s%s", address, stream.hex.c_str(), text.c_str());
}
