// The 68000's disassembler. An instruction's extension words lie in the order of its operands, so they are
// fetched while its text is filled in. Displacements and counts are shown as they are encoded.
#include "base/bits.h"
#include "base/text.h"
#include "debugger/disasm.h"
#include "debugger/disasm_pattern.h"

namespace {

// The first three are the codes of an opcode's size field, whose fourth code makes another instruction.
enum Size : unsigned { BYTE, WORD, LONG, SIZE_FIELD };

// Indexed by `Size`. There is no text for SIZE_FIELD, so a size must be resolved to BYTE, WORD or
// LONG before it gets here; disasm_68000 sees to that by passing over rows whose size comes out as
// 3.
constexpr const char* SIZE_TEXTS[] = {".B", ".W", ".L"};
// In the order of the four-bit condition code, so 6 gives "NE" and 7 gives "EQ". The first two
// show up with DBcc and Scc but not with branches, where the BRA and BSR rows stand ahead of the
// general one and take codes 0 and 1.
constexpr const char* CONDITION_TEXTS[] = {"Tr", "Fa", "HI", "LS", "CC", "CS", "NE", "EQ",
                                           "VC", "VS", "PL", "MI", "GE", "LT", "GT", "LE"};
// In the order of opcode bits 6-7. The opcode 0x0150 has 01 there and becomes "BCHG    D0,(A0)".
constexpr const char* BIT_OPERATIONS[] = {"BTST", "BCHG", "BCLR", "BSET"};

// The placeholders:
//   {x} {y}     the register fields in bits 9-11 and 0-2
//   {ea} {to}   the effective address in bits 0-5, and MOVE's second one in bits 6-11
//   {imm}       an immediate operand of the row's size
//   {size}      the row's size
//   {cc} {bit}  the condition, and the bit operation
//   {count}     a shift's count or count register
//   {low} {vector}  the opcode's low byte, and its low four bits
//   {word} {number} an extension word, and its low byte in decimal
//   {mask}      nothing: passes over MOVEM's register mask
struct Instruction {
    // Tested against the opcode word alone. Patterns overlap, so a special case must stand above
    // the general row that also fits it: 0x4840 is SWAP, and would come out as PEA if the two rows
    // changed places.
    OpcodePattern pattern;
    // Placeholders that fetch must stand in the order of the extension words. That is why {mask}
    // comes first even in the MOVEM rows that print the register list last.
    std::string_view text;
    // Also settles how many words an immediate {ea} takes, so it matters in rows that never print
    // a size. SIZE_FIELD fits only where bits 6-7 of the opcode hold the size.
    Size size = WORD;
};

// The first row that fits counts.
// clang-format off
constexpr Instruction INSTRUCTIONS[] = {
    {"0000 0000 00 111 100", "ORI.B   {imm},CCR", BYTE},
    {"0000 0000 01 111 100", "ORI.W   {imm},SR"},
    {"0000 0010 00 111 100", "ANDI.B  {imm},CCR", BYTE},
    {"0000 0010 01 111 100", "ANDI.W  {imm},SR"},
    {"0000 1010 00 111 100", "EORI.B  {imm},CCR", BYTE},
    {"0000 1010 01 111 100", "EORI.W  {imm},SR"},
    {"0000 0000 ss mmm yyy", "ORI{size}   {imm},{ea}", SIZE_FIELD},
    {"0000 0010 ss mmm yyy", "ANDI{size}  {imm},{ea}", SIZE_FIELD},
    {"0000 0100 ss mmm yyy", "SUBI{size}  {imm},{ea}", SIZE_FIELD},
    {"0000 0110 ss mmm yyy", "ADDI{size}  {imm},{ea}", SIZE_FIELD},
    {"0000 1010 ss mmm yyy", "EORI{size}  {imm},{ea}", SIZE_FIELD},
    {"0000 1100 ss mmm yyy", "CMPI{size}  {imm},{ea}", SIZE_FIELD},
    {"0000 1000 bb mmm yyy", "{bit}    #{number},{ea}", BYTE},
    {"0000 xxx 100 001 yyy", "MOVEP.W #{word}(A{y}),D{x}"},
    {"0000 xxx 101 001 yyy", "MOVEP.L #{word}(A{y}),D{x}"},
    {"0000 xxx 110 001 yyy", "MOVEP.W D{x},#{word}(A{y})"},
    {"0000 xxx 111 001 yyy", "MOVEP.L D{x},#{word}(A{y})"},
    {"0000 xxx 100 111 100", "BTST    D{x},{imm}", BYTE},
    {"0000 xxx 1bb mmm yyy", "{bit}    D{x},{ea}", LONG},

    {"0001 xxx mmm mmm yyy", "MOVE.b  {ea},{to}", BYTE},
    {"0010 xxx mmm mmm yyy", "MOVE.l  {ea},{to}", LONG},
    {"0011 xxx mmm mmm yyy", "MOVE.w  {ea},{to}"},

    {"0100 xxx 1.1 mmm yyy", "LEA     {ea},A{x}", LONG},
    {"0100 xxx 1.0 mmm yyy", "CHK.W   {ea},D{x}"},
    {"0100 0000 ss mmm yyy", "NEGX{size}  {ea}", SIZE_FIELD},
    {"0100 0000 11 mmm yyy", "MOVE    SR,{ea}"},
    {"0100 0010 ss mmm yyy", "CLR{size}   {ea}", SIZE_FIELD},
    {"0100 0100 ss mmm yyy", "NEG{size}   {ea}", SIZE_FIELD},
    {"0100 0100 11 mmm yyy", "MOVE    {ea},CCR"},
    {"0100 0110 ss mmm yyy", "NOT{size}  {ea}", SIZE_FIELD},
    {"0100 0110 11 mmm yyy", "MOVE    {ea},SR"},
    {"0100 1000 00 mmm yyy", "NBCD    {ea}", BYTE},
    {"0100 1000 01 000 yyy", "SWAP.w  D{y}"},
    {"0100 1000 01 mmm yyy", "PEA     {ea}", LONG},
    {"0100 1000 10 000 yyy", "EXT.W   D{y}"},
    {"0100 1000 11 000 yyy", "EXT.L   D{y}"},
    {"0100 1000 10 mmm yyy", "MOVEM.W {mask}Reg-List,{ea}"},
    {"0100 1000 11 mmm yyy", "MOVEM.L {mask}Reg-List,{ea}", LONG},
    {"0100 1010 ss mmm yyy", "TST{size}   {ea}", SIZE_FIELD},
    {"0100 1010 11 mmm yyy", "TAS.B {ea}", BYTE},
    {"0100 1100 0. ... ...", "Bad Opcode"},
    {"0100 1100 10 mmm yyy", "MOVEM.W {mask}{ea},Reg-List"},
    {"0100 1100 11 mmm yyy", "MOVEM.L {mask}{ea},Reg-List", LONG},
    {"0100 1110 0100 vvvv",  "TRAP    #{vector}"},
    {"0100 1110 0101 0yyy",  "LINK    A{y},#{word}"},
    {"0100 1110 0101 1yyy",  "ULNK    A{y}"},
    {"0100 1110 0110 0yyy",  "MOVE    A{y},USP"},
    {"0100 1110 0110 1yyy",  "MOVE    USP,A{y}"},
    {"0100 1110 0111 0000",  "RESET"},
    {"0100 1110 0111 0001",  "NOP"},
    {"0100 1110 0111 0010",  "STOP    #{word}"},
    {"0100 1110 0111 0011",  "RTE"},
    {"0100 1110 0111 0100",  "Bad Opcode"},
    {"0100 1110 0111 0101",  "RTS"},
    {"0100 1110 0111 0110",  "TRAPV"},
    {"0100 1110 0111 0111",  "RTR"},
    {"0100 1110 10 mmm yyy", "JSR     {ea}", LONG},
    {"0100 1110 11 mmm yyy", "JMP     {ea}", LONG},

    {"0101 xxx 0ss mmm yyy", "ADDQ{size}  #{x},{ea}", SIZE_FIELD},
    {"0101 xxx 1ss mmm yyy", "SUBQ{size}  #{x},{ea}", SIZE_FIELD},
    {"0101 cccc 11 001 yyy", "DB{cc}    D{y},#{word}"},
    {"0101 cccc 11 mmm yyy", "ST{cc}    {ea}", BYTE},

    {"0110 0000 0000 0000",  "BRA     #{word}"},
    {"0110 0000 dddd dddd",  "BRA     #{low}"},
    {"0110 0001 0000 0000",  "BSR     #{word}"},
    {"0110 0001 dddd dddd",  "BSR     #{low}"},
    {"0110 cccc 0000 0000",  "B{cc}     #{word}"},
    {"0110 cccc dddd dddd",  "B{cc}     #{low}"},

    {"0111 xxx. dddd dddd",  "MOVEQ   #{low},D{x}"},

    {"1000 xxx 100 000 yyy", "SBCD D{y},D{x}"},
    {"1000 xxx 100 001 yyy", "SBCD -(A{y}),-(A{x})"},
    {"1000 xxx 0ss mmm yyy", "OR{size}    {ea},D{x}", SIZE_FIELD},
    {"1000 xxx 1ss mmm yyy", "OR{size}    D{x};{ea}", SIZE_FIELD},
    {"1000 xxx 011 mmm yyy", "DIVU.W  {ea},D{x}"},
    {"1000 xxx 111 mmm yyy", "DIVS.W  {ea},D{x}"},

    // The word forms of SUBA, CMPA and ADDA show only the low byte of an immediate.
    {"1001 xxx 1ss 000 yyy", "SUBX{size}  D{y},D{x}", SIZE_FIELD},
    {"1001 xxx 1ss 001 yyy", "SUBX{size}  -(A{y}),-(A{x})", SIZE_FIELD},
    {"1001 xxx 0ss mmm yyy", "SUB{size}   {ea},D{x}", SIZE_FIELD},
    {"1001 xxx 1ss mmm yyy", "SUB{size}   D{x},{ea}", SIZE_FIELD},
    {"1001 xxx 011 mmm yyy", "SUBA.W  {ea},A{x}", BYTE},
    {"1001 xxx 111 mmm yyy", "SUBA.L  {ea},A{x}", LONG},

    {"1011 xxx 1ss 001 yyy", "CMPM{size}  (A{y})+,(A{x})+", SIZE_FIELD},
    {"1011 xxx 0ss mmm yyy", "CMP{size}   {ea},D{x}", SIZE_FIELD},
    {"1011 xxx 1ss mmm yyy", "EOR{size}   D{x},{ea}", SIZE_FIELD},
    {"1011 xxx 011 mmm yyy", "CMPA.W  {ea},A{x}", BYTE},
    {"1011 xxx 111 mmm yyy", "CMPA.L  {ea},A{x}", LONG},

    {"1100 xxx 100 000 yyy", "ABCD    D{y},D{x}"},
    {"1100 xxx 100 001 yyy", "ABCD    -(A{y}),-(A{x})"},
    {"1100 xxx 101 000 yyy", "EXG.L   D{y},D{x}"},
    {"1100 xxx 101 001 yyy", "EXG.L   A{y},A{x}"},
    {"1100 xxx 110 001 yyy", "EXG.L   A{y},D{x}"},
    {"1100 xxx 0ss mmm yyy", "AND{size}   {ea},D{x}", SIZE_FIELD},
    {"1100 xxx 1ss mmm yyy", "AND{size}   D{x},{ea}", SIZE_FIELD},
    {"1100 xxx 011 mmm yyy", "MULU.W  {ea},D{x}"},
    {"1100 xxx 111 mmm yyy", "MULS.W  {ea},D{x}"},

    {"1101 xxx 1ss 000 yyy", "ADDX{size}  D{y},D{x}", SIZE_FIELD},
    {"1101 xxx 1ss 001 yyy", "ADDX{size}  -(A{y}),-(A{x})", SIZE_FIELD},
    {"1101 xxx 0ss mmm yyy", "ADD{size}   {ea},D{x}", SIZE_FIELD},
    {"1101 xxx 1ss mmm yyy", "ADD{size}   D{x},{ea}", SIZE_FIELD},
    {"1101 xxx 011 mmm yyy", "ADDA.W  {ea},A{x}", BYTE},
    {"1101 xxx 111 mmm yyy", "ADDA.L  {ea},A{x}", LONG},

    {"1110 xxx 0ss r00 yyy", "ASR{size}   {count},D{y}", SIZE_FIELD},
    {"1110 xxx 1ss r00 yyy", "ASL{size}   {count},D{y}", SIZE_FIELD},
    {"1110 xxx 0ss r01 yyy", "LSR{size}   {count},D{y}", SIZE_FIELD},
    {"1110 xxx 1ss r01 yyy", "LSL{size}   {count},D{y}", SIZE_FIELD},
    {"1110 xxx 0ss r10 yyy", "ROXR{size}  {count},D{y}", SIZE_FIELD},
    {"1110 xxx 1ss r10 yyy", "ROXL{size}  {count},D{y}", SIZE_FIELD},
    {"1110 xxx 0ss r11 yyy", "ROR{size}   {count},D{y}", SIZE_FIELD},
    {"1110 xxx 1ss r11 yyy", "ROL{size}   {count},D{y}", SIZE_FIELD},
    {"1110 .000 11 mmm yyy", "ASR.W   #1,{ea}"},
    {"1110 .001 11 mmm yyy", "ASL.W   #1,{ea}"},
    {"1110 .010 11 mmm yyy", "LSR.W   #1,{ea}"},
    {"1110 .011 11 mmm yyy", "LSL.W   #1,{ea}"},
    {"1110 .100 11 mmm yyy", "ROXR.W  #1,{ea}"},
    {"1110 .101 11 mmm yyy", "ROXL.W  #1,{ea}"},
    {"1110 .110 11 mmm yyy", "ROR.W   #1,{ea}"},
    {"1110 .111 11 mmm yyy", "ROL.W   #1,{ea}"},

    {"1010 .... .... ....",  "Bad Opcode"},
    {"1111 .... .... ....",  "Bad Opcode"},
};
// clang-format on

std::string fetch_number(const DisasmFetchFn& fetch_word, Size size) {
    // A byte operand still takes up a whole word of the stream, so one word is fetched whatever
    // the size.
    const uint32_t first = fetch_word();
    if (size == BYTE) return text_printf("$%.2X", low_byte(first));
    if (size == WORD) return text_printf("$%.4X", first);
    // The high word comes first: 0x00FF and then 0x8000 give $00FF8000. Fetching the two in
    // separate statements fixes their order, and the 32-bit `first` keeps the shift from losing
    // bits.
    return text_printf("$%.8X", first << 16 | fetch_word());
}

// The size of the index register is not shown.
std::string fetch_indexed(const DisasmFetchFn& fetch_word, const std::string& base) {
    // One word holds it all: bit 15 tells an address register from a data register, bits 12-14
    // give its number and the low byte is the displacement. With base A0, 0xA0FE becomes
    // "$FE(A0,A2)"; the displacement, -2 here, is not given a sign.
    const uint16_t extension = fetch_word();
    return text_printf("$%.2X(%s,%c%u)", low_byte(extension), base.c_str(), bit(extension, 15) ? 'A' : 'D',
                       bit_field(extension, 12, 3));
}

// Takes from the stream just the words that the operand owns: none for modes 0 to 4, one for modes
// 5 and 6, and for mode 7 as many as its register field calls for. The next operand is read from
// wherever this one stops, so a wrong count would garble the rest of the line and the instructions
// after it.
std::string disasm_68000_ea(const DisasmFetchFn& fetch_word, Size size, unsigned mode, unsigned reg) {
    const std::string address_register = text_printf("A%u", reg);
    switch (mode) {
    case 0: return text_printf("D%u", reg);
    case 1: return address_register;
    case 2: return text_printf("(A%u)", reg);
    case 3: return text_printf("(A%u)+", reg);
    case 4: return text_printf("-(A%u)", reg);
    case 5: return text_printf("$%.4X(A%u)", fetch_word(), reg);
    case 6: return fetch_indexed(fetch_word, address_register);
    }
    // Only mode 7 gets here, since every case above returns. Its register field is no register but
    // picks among the absolute, PC-relative and immediate forms.
    switch (reg) {
    case 0: return text_fill("(%s)", {fetch_number(fetch_word, WORD)});
    case 1: return text_fill("(%s)", {fetch_number(fetch_word, LONG)});
    case 2: return text_printf("$%.4X(PC)", fetch_word());
    case 3: return fetch_indexed(fetch_word, "PC");
    // The one form that depends on `size`: two words for LONG, otherwise one. BTST with an
    // immediate operand has its own BYTE row for this reason, as the general row below it is LONG
    // and would fetch a word too many.
    case 4: return text_fill("#%s", {fetch_number(fetch_word, size)});
    }
    // Registers 5 to 7 of mode 7 name no operand, and nothing is fetched for them.
    return "?";
}

// Called back for each placeholder of the chosen row. Names that fetch move the stream, so asking
// for one twice, or out of order, would give different text.
std::string operand_text(std::string_view name, uint16_t opcode, Size size, const DisasmFetchFn& fetch_word) {
    const unsigned x = bit_field(opcode, 9, 3), y = bit_field(opcode, 0, 3);
    if (name == "x") return std::to_string(x);
    if (name == "y") return std::to_string(y);
    if (name == "ea") return disasm_68000_ea(fetch_word, size, bit_field(opcode, 3, 3), y);
    // MOVE's destination has its two fields the other way round from the source, with the mode in
    // bits 6-8 below the register in bits 9-11. Thus 0x2080 is "MOVE.l  D0,(A0)".
    if (name == "to") return disasm_68000_ea(fetch_word, size, bit_field(opcode, 6, 3), x);
    if (name == "imm") return text_fill("#%s", {fetch_number(fetch_word, size)});
    if (name == "size") return SIZE_TEXTS[size];
    if (name == "cc") return CONDITION_TEXTS[bit_field(opcode, 8, 4)];
    if (name == "bit") return BIT_OPERATIONS[bit_field(opcode, 6, 2)];
    // Bit 5 chooses between a count in a register and one in the opcode: 0xE268 gives D1 and
    // 0xE248 gives #1. An encoded count of 0, which stands for 8, shows as #0.
    if (name == "count") return text_printf("%c%u", bit(opcode, 5) ? 'D' : '#', x);
    // Comes from the opcode itself and fetches nothing. A branch whose low byte is 0 has its
    // displacement in an extension word instead, so the rows with {word} precede those with {low}.
    if (name == "low") return text_printf("$%.2X", low_byte(opcode));
    if (name == "vector") return text_printf("$%X", bit_field(opcode, 0, 4));
    if (name == "word") return fetch_number(fetch_word, WORD);
    if (name == "number") return std::to_string(low_byte(fetch_word()));
    // The mask has to be consumed although it is not shown, or the address after it would take it
    // for its own extension word. Control then goes on to the empty text below, which an unknown
    // name gets too.
    if (name == "mask") fetch_word();
    return "";
}

} // namespace

// Nothing but the opcode is fetched until a row has been chosen, so rows that are tried and
// rejected leave the stream alone.
std::string disasm_68000(const DisasmFetchFn& fetch_word) {
    const uint16_t opcode = fetch_word();
    for (const Instruction& row : INSTRUCTIONS) {
        const Size size = row.size == SIZE_FIELD ? Size(bit_field(opcode, 6, 2)) : row.size;
        // A size code of 3 means that the opcode belongs to a later row. 0x80C1 fits the first OR
        // row, but with 11 in its size bits, so the search goes on to "DIVU.W  D1,D0".
        if (!row.pattern.matches(opcode) || size > LONG) continue;
        return fill_placeholders(
            row.text, [&](std::string_view name) { return operand_text(name, opcode, size, fetch_word); });
    }
    // Reached by opcodes such as 0x0E00, which no row fits. Only the opcode word has been
    // consumed, as with the "Bad Opcode" rows, so a caller that goes on resumes at the very next
    // word.
    return "Unknow Opcode";
}
