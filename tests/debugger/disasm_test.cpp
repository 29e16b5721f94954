// The disassemblers' own ways of writing things, which objdump cannot vouch for: columns, numbers, and what
// is shown for an opcode that is no instruction.
#include "debugger/disasm.h"

#include <gtest/gtest.h>

namespace {

TEST(Disasm, M68kWritesEachOperandFromItsOwnWords) {
    // Extension words are taken in the order of the operands. In 13BB A8FE 3004 the source takes
    // A8FE, which names A2 and the displacement FE, and the target takes 3004, which names D3 and
    // 04. A bit number for a data register counts modulo 32, so 011F gives 31.
    const std::pair<std::vector<uint16_t>, std::string_view> cases[] = {
        {{0x4E75}, "RTS"},
        {{0x4AFC, 0x1234}, "TAS.B #$34"},
        {{0x6000, 0x0010}, "BRA     #$0010"},
        {{0x67F0}, "BEQ     #$F0"},
        {{0x51C9, 0xFFFC}, "DBFa    D1,#$FFFC"},
        {{0x57C2}, "STEQ    D2"},
        {{0x5048}, "ADDQ.W  #0,A0"},
        {{0xE14A}, "LSL.W   #0,D2"},
        {{0x7AFF}, "MOVEQ   #$FF,D5"},
        {{0x4E4F}, "TRAP    #$F"},
        {{0x0803, 0x011F}, "BTST    #31,D3"},
        {{0x03CA, 0x0004}, "MOVEP.L D1,#$0004(A2)"},
        {{0x48EA, 0xFFFF, 0x0020}, "MOVEM.L Reg-List,$0020(A2)"},
        {{0x4CB9, 0x0003, 0x00FF, 0x8000}, "MOVEM.W ($00FF8000),Reg-List"},
        {{0xD2FC, 0x1234}, "ADDA.W  #$34,A1"},
        {{0x23FC, 0x1234, 0x5678, 0x00FF, 0x0000}, "MOVE.l  #$12345678,($00FF0000)"},
        {{0x13BB, 0xA8FE, 0x3004}, "MOVE.b  $FE(PC,A2),$04(A1,D3)"},
        {{0x31FA, 0x0010, 0x8000}, "MOVE.w  $0010(PC),($8000)"},
        {{0x4643}, "NOT.W  D3"},
        {{0x8304}, "SBCD D4,D1"},
        {{0x8398}, "OR.L    D1;(A0)+"},
        {{0x003C, 0x0001}, "ORI.B   #$01,CCR"},
        {{0x027C, 0xF8FF}, "ANDI.W  #$F8FF,SR"},
        {{0x033C, 0x0080}, "BTST    D1,#$80"},
        {{0x4A7D}, "TST.W   ?"},
        {{0x4C00}, "Bad Opcode"},
        {{0x4E74}, "Bad Opcode"},
        {{0xA000}, "Bad Opcode"},
        {{0xF123}, "Bad Opcode"},
        {{0x00C0}, "Unknow Opcode"},
        {{0x4E7A}, "Unknow Opcode"},
    };
    for (const auto& instruction : cases) {
        size_t fetched = 0;
        // Fetching a word too many throws in at(), and fetching one too few fails the count below.
        // A caller relies on that count to find the next instruction.
        EXPECT_EQ(disasm_68000([&] { return instruction.first.at(fetched++); }), instruction.second);
        EXPECT_EQ(fetched, instruction.first.size()) << instruction.second;
    }
}

TEST(Disasm, Sh2ScalesDisplacementsAndWorksOutBranches) {
    EXPECT_EQ(disasm_sh2(0x06000100, 0x0009), "06000100:0009   nop");
    // Displacements count units of the operand's size: FF is 1FE for words and 3FC for longs.
    // Branches count words from the opcode's address + 4: 8BFE is -2 words, so it leads back to
    // 06000100, and A800 is -0x1000 bytes, which gives 05FFF104.
    const std::pair<uint16_t, std::string_view> cases[] = {
        {0x8BFE, "bf 06000100"},
        {0xA800, "bra 05FFF104"},
        {0x8413, "mov.b (003, r1), r0"},
        {0x8123, "mov.w r0, (006, r2)"},
        {0x1ABF, "mov.l r11, (03C, r10)"},
        {0x5ABF, "mov.l (03C, r11), r10"},
        {0xC1FF, "mov.w r0, (1FE, gbr)"},
        {0xC6FF, "mov.l (3FC, gbr), r0"},
        {0xC702, "mova (00C, pc), r0"},
        {0x9302, "mov.w (008, pc), r3"},
        {0xD302, "mov.l (00C, pc), r3"},
        {0xE10F, "mov #0F, r1"},
        {0xC30F, "trapa #F"},
        {0xFFFF, "unrecognized"},
    };
    for (const auto& [opcode, text] : cases)
        EXPECT_EQ(disasm_sh2(0x06000100, opcode).substr(16), text);

    // 0x4110 is dt r1, which the SH-2 added to the SH-1. With the third argument set it is not
    // recognised, while nop still is.
    EXPECT_EQ(disasm_sh2(0, 0x4110, true), "00000000:4110   unrecognized");
    EXPECT_EQ(disasm_sh2(0, 0x0009, true), "00000000:0009   nop");
}

TEST(Disasm, Z80ListsTheBytesThatItTakes) {
    // After DD CB the displacement comes before the opcode, so 05 is the offset and 06 the
    // operation. A prefix that changes nothing is still listed with the instruction after it, as
    // in FD 00.
    const std::pair<Bytes, std::string_view> cases[] = {
        {{0x01, 0x34, 0x12}, "0000: 013412            LD BC,1234h"},
        {{0xDD, 0x36, 0x05, 0x7F}, "0000: DD36057F          LD (IX+5h),7Fh"},
        {{0xDD, 0xCB, 0x05, 0x06}, "0000: DDCB0506          RLC xHL, (IX+05)"},
        {{0xFD, 0x29}, "0000: FD29              ADD IY,IY"},
        {{0xFD, 0x00}, "0000: FD00              NOP"},
        {{0x10, 0xFE}, "0000: 10FE              DJNZ FEh"},
        {{0xED, 0x4C}, "0000: ED4C              UNDEF 4C"},
        {{0xED, 0x4E}, "0000: ED4E              UNDEF"},
    };
    for (const auto& [bytes, line] : cases) {
        // The disassembler moves this on past the instruction; as each case starts at 0, it must
        // end at the number of bytes.
        uint16_t pc = 0;
        EXPECT_EQ(disasm_z80(bytes, pc), line);
        EXPECT_EQ(pc, bytes.size()) << line;
    }
}

TEST(Disasm, Z80WrapsRoundItsMemoryAndItsAddresses) {
    // Addresses wrap at the size of the memory, here 4 bytes: FFFF reads the last byte, C3, and
    // the operand comes from bytes 0 and 1. The PC itself wraps at 16 bits, so FFFF + 3 is 2.
    const Bytes memory = {0x34, 0x12, 0x00, 0xC3};
    uint16_t pc = 0xFFFF;
    EXPECT_EQ(disasm_z80(memory, pc), "FFFF: C33412            JP 1234h");
    EXPECT_EQ(pc, 2);
}

} // namespace
