// Numbers as cheat tables and the cheat tools take them: an optional sign, and then decimal digits, or "0x"
// and hexadecimal ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct CheatNumber {
    uint32_t value;     // A negative one is in two's complement.
    bool overflow;      // It has more than nine decimal or eight hexadecimal digits.
    bool trailing_text; // Something other than blanks follows it.

    bool operator==(const CheatNumber&) const = default;
};

// Of a number too large for 32 bits, only the last nine or eight digits count.
std::optional<CheatNumber> cheat_parse_number(std::string_view text);
