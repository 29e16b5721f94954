// Choices made by a fuzzer's input. The first are its bytes; once they have run out, a generator that is
// seeded with the input goes on. So a few bytes stand for a long program, and always for the same one.
#pragma once

#include "base/bytes.h"

#include <iterator>

class Dice {
public:
    explicit Dice(ByteView input);

    uint8_t byte();
    uint16_t word();
    uint32_t long_word();

    uint32_t below(uint32_t limit);
    bool one_in(uint32_t odds) { return below(odds) == odds - 1; }

    // Any number, but mostly one of those at which mistakes show: small ones, powers of two, all ones.
    uint32_t edgy_value();

    const auto& pick(const auto& choices) { return choices[below(uint32_t(std::size(choices)))]; }

    // What is left of the input itself, which is thereby used up.
    ByteView rest();

private:
    ByteView unread;
    uint64_t state;
};
