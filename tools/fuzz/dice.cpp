// The fuzzers' dice. Their generator is a linear congruential one, of whose state only the top byte is
// random enough to be used.
#include "fuzz/dice.h"

#include <utility>

#include <zlib.h>

Dice::Dice(ByteView input) : unread(input), state(crc32_z(0, input.data(), input.size())) {}

uint8_t Dice::byte() {
    if (unread.empty()) {
        state = state * 6364136223846793005 + 1442695040888963407;
        return uint8_t(state >> 56);
    }
    return std::exchange(unread, unread.subspan(1)).front();
}

uint16_t Dice::word() {
    const uint8_t high = byte();
    return uint16_t(high << 8 | byte());
}

uint32_t Dice::long_word() {
    const uint32_t high = word();
    return high << 16 | word();
}

uint32_t Dice::below(uint32_t limit) {
    return (limit <= 0x100 ? byte() : limit <= 0x10000 ? word() : long_word()) % limit;
}

uint32_t Dice::edgy_value() {
    switch (below(8)) {
    case 0: return 0;
    case 1: return below(16);
    case 2: return ~below(4);
    case 3: return 1u << below(32);
    case 4: return (1u << below(32)) - 1;
    default: return long_word();
    }
}

ByteView Dice::rest() {
    return std::exchange(unread, {});
}
