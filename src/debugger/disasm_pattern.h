// What the tables of the 68000's and the SH-2's disassemblers are written in: opcodes as the manuals draw
// them, and texts with placeholders in braces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Sixteen bits from the top down, such as "0110 nnnn mmmm 0011". A letter is a bit of an operand.
class OpcodePattern {
public:
    constexpr OpcodePattern(const char* picture) {
        for (const char mark : std::string_view(picture)) {
            if (mark == ' ') continue;
            mask = uint16_t(mask << 1 | (mark == '0' || mark == '1'));
            bits = uint16_t(bits << 1 | (mark == '1'));
        }
    }

    constexpr bool matches(uint16_t opcode) const { return (opcode & mask) == bits; }

private:
    uint16_t mask = 0;
    uint16_t bits = 0;
};

// Puts `text_for(name)` in place of every "{name}", from left to right.
template <class TextFor>
std::string fill_placeholders(std::string_view text, TextFor text_for) {
    std::string filled;
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
        const size_t close = text.find('}', open);
        filled += text.substr(0, open);
        filled += text_for(text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
    return filled.append(text);
}
