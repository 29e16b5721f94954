// The code generators. Each processor says how it spells an access and what noise it can live through;
// how much of a program is noise, and which ports it favours, is thrown anew for each.
#include "fuzz/machine_code.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr size_t CODE_SIZE = 0x4000; // Of the two large processors' programs.
constexpr uint32_t VECTOR_COUNT = 256;

// Out of 16 pieces of a program, so many are noise.
constexpr uint32_t NOISE_SHARES[] = {0, 0, 1, 4, 12, 16};

// One piece of noise in so many may be any instruction at all.
constexpr uint32_t WILD_ODDS = 64;

struct Access {
    uint32_t address;
    uint32_t width;
    uint32_t value;
    bool write;
};

struct Processor {
    void (*access)(Bytes& code, Dice& dice, const Access& access);
    void (*noise)(Bytes& code, Dice& dice);
    uint32_t widest_access;
};

void append_words(Bytes& code, std::initializer_list<uint32_t> words) {
    for (const uint32_t word : words)
        code.insert(code.end(), {uint8_t(word >> 8), uint8_t(word)});
}

void append_long(Bytes& code, uint32_t value) {
    append_words(code, {value >> 16, value});
}

void append_accesses(Bytes& code, Dice& dice, const Processor& processor, const Port& port) {
    const uint32_t width = port.width ? port.width : std::min(1u << dice.below(3), processor.widest_access);
    const uint32_t offset = (dice.one_in(2) ? dice.edgy_value() : dice.long_word()) % port.size;
    const uint32_t address = port.first + (dice.one_in(16) ? offset : offset & -(width * port.count));
    for (uint32_t n = 0; n < port.count; n++) {
        const uint32_t value = (dice.edgy_value() & port.free_bits) | port.fixed_bits;
        processor.access(code, dice, {address + n * width, width, value, !dice.one_in(8)});
    }
}

// A port that is left out cannot undo what the others have set going.
Ports choose_some(Dice& dice, const Ports& ports) {
    Ports chosen = {dice.pick(ports)};
    const uint32_t odds = 1 + dice.below(3);
    for (const Port& port : ports)
        if (dice.one_in(odds)) chosen.insert(chosen.end(), 1 + dice.below(4), port);
    return chosen;
}

void append_program(Bytes& code, Dice& dice, const Processor& processor, const Ports& ports, size_t size) {
    const uint32_t noise_share = dice.pick(NOISE_SHARES);
    const Ports chosen = choose_some(dice, ports);
    const size_t start = code.size(), end = start + size;
    const size_t period = dice.one_in(8) ? dice.below(64) + 1 : size;
    while (code.size() < start + period) {
        if (dice.below(16) < noise_share)
            processor.noise(code, dice);
        else
            append_accesses(code, dice, processor, dice.pick(chosen));
    }
    // A short piece over and over shows what is slow to emulate.
    for (size_t from = start; code.size() < end; from++)
        code.push_back(code[from]);
    code.resize(end);
}

// The address stays in its register, for the noise to use.
void m68k_access(Bytes& code, Dice& dice, const Access& access) {
    const uint32_t reg = dice.below(7);
    const uint32_t move = access.width == 1 ? 0x1000 : access.width == 2 ? 0x3000 : 0x2000;
    append_words(code, {0x41F9 | reg << 9}); // lea address,An
    append_long(code, access.address);
    if (!access.write) return append_words(code, {move | 0x0010 | reg}); // move (An),d0

    append_words(code, {move | reg << 9 | 0x00BC}); // move #value,(An)
    if (access.width == 4) append_words(code, {access.value >> 16});
    append_words(code, {access.value});
}

void m68k_noise(Bytes& code, Dice& dice) {
    if (dice.one_in(WILD_ODDS))
        return append_words(code, {0x60F8u | (dice.word() & 0x0F06)}); // A short loop.
    uint32_t word = dice.word();
    const auto may_jump = [&] { return word >> 12 == 0x6 || word >> 8 == 0x4E; };
    while (may_jump() && !dice.one_in(WILD_ODDS / 4))
        word = dice.word();
    append_words(code, {word});
}

// Both longs come from behind the instructions, so every piece must be a whole number of longs.
void sh2_access(Bytes& code, Dice& dice, const Access& access) {
    const uint32_t address = dice.below(14), value = address + 1, size = std::countr_zero(access.width);
    const uint32_t move = access.write ? 0x2000 | address << 8 | value << 4  // mov Rvalue,@Raddress
                                       : 0x6000 | value << 8 | address << 4; // mov @Raddress,Rvalue
    append_words(code, {0xD001 | address << 8, 0xD002 | value << 8});        // mov.l @(n,pc),Rn
    append_words(code, {0xA004, move | size});                               // bra over the longs
    append_long(code, access.address);
    append_long(code, access.value);
}

struct OpcodePattern {
    uint32_t fixed_bits;
    uint32_t free_bits;
};

// An undefined opcode halts an SH-2, so its noise comes from those rows of the opcode map that have few gaps.
constexpr OpcodePattern SH2_INSTRUCTIONS[] = {
    {0x0004, 0x0FFB}, {0x1000, 0x0FFF}, {0x2004, 0x0FFB}, {0x2008, 0x0FF7}, {0x3004, 0x0FFB},
    {0x3002, 0x0FFD}, {0x4000, 0x0F27}, {0x4008, 0x0F11}, {0x400F, 0x0FF0}, {0x400E, 0x0F10},
    {0x4010, 0x0F03}, {0x5000, 0x0FFF}, {0x6000, 0x0FFF}, {0x7000, 0x0FFF}, {0x8000, 0x05FF},
    {0x8900, 0x060F}, {0x9000, 0x0FFF}, {0xC000, 0x0FFF}, {0xD000, 0x0FFF}, {0xE000, 0x0FFF},
};

// Short loops, jumps and returns, and anything at all.
constexpr OpcodePattern SH2_WILD_INSTRUCTIONS[] = {
    {0x89FC, 0x0603}, {0x8BFD, 0x0400}, {0xAFFC, 0x0003}, {0x0003, 0x0F20},
    {0x400B, 0x0F20}, {0x000B, 0x0030}, {0x0000, 0xFFFF},
};

void sh2_noise(Bytes& code, Dice& dice) {
    for (int n = 0; n < 2; n++) {
        const auto [fixed_bits, free_bits] =
            dice.one_in(WILD_ODDS) ? dice.pick(SH2_WILD_INSTRUCTIONS) : dice.pick(SH2_INSTRUCTIONS);
        append_words(code, {fixed_bits | (dice.word() & free_bits)});
    }
}

void z80_access(Bytes& code, Dice&, const Access& access) {
    const bool io = access.address < 0x100;
    const uint8_t opcode = io ? (access.write ? 0xD3 : 0xDB)  // out (n),a and in a,(n)
                              : (access.write ? 0x32 : 0x3A); // ld (nn),a and ld a,(nn)
    // The bytes of a wider value all go to one port, the low one first.
    for (uint32_t n = 0; n < access.width; n++) {
        code.insert(code.end(), {0x3E, uint8_t(access.value >> 8 * n)}); // ld a,n
        code.insert(code.end(), {opcode, uint8_t(access.address)});
        if (!io) code.push_back(uint8_t(access.address >> 8));
    }
}

void z80_noise(Bytes& code, Dice& dice) {
    constexpr uint8_t PREFIXES[] = {0xCB, 0xDD, 0xED, 0xFD};
    if (dice.one_in(4)) code.push_back(dice.pick(PREFIXES));
    code.push_back(dice.byte());
}

} // namespace

Bytes make_m68k_program(Dice& dice, const Ports& ports, uint32_t stack) {
    Bytes code;
    append_long(code, stack);
    while (code.size() < 4 * VECTOR_COUNT)
        append_long(code, M68K_PROGRAM_START);

    append_words(code, {0x4FF9, stack >> 16, stack});            // lea stack,sp
    append_words(code, {0x46FC, 0x2000 | dice.below(8) << 8});   // move #mask,sr
    append_words(code, {0x0647, dice.word()});                   // addi.w #step,d7
    append_words(code, {0x0247, CODE_SIZE - 2, 0x4EFB, 0x7002}); // andi.w #size,d7 and jmp (*+4,pc,d7.w)
    append_program(code, dice, {m68k_access, m68k_noise, 4}, ports, CODE_SIZE);
    append_words(code, {0x4AFC, 0x4AFC, 0x4AFC, 0x4AFC, 0x4AFC}); // illegal, wherever the last one ends
    return code;
}

Bytes make_sh2_program(Dice& dice, const Ports& ports, uint32_t origin, uint32_t stack) {
    constexpr uint32_t START = 4 * VECTOR_COUNT;
    Bytes code;
    append_long(code, origin + START);
    append_long(code, stack);
    while (code.size() < START)
        append_long(code, origin + START + dice.below(CODE_SIZE / 16) * 16);
    append_program(code, dice, {sh2_access, sh2_noise, 4}, ports, CODE_SIZE);
    return code;
}

Bytes make_z80_program(Dice& dice, const Ports& ports, size_t size) {
    Bytes code;
    append_program(code, dice, {z80_access, z80_noise, 1}, ports, size - 3);
    code.insert(code.end(), {0xC3, 0x00, 0x00}); // jp 0
    return code;
}
