// Reading the cheat tools' numbers.
#include "savedata/cheat_number.h"

#include "base/text.h"

#include <charconv>

namespace {

// Reads a number by stripping its sign and prefix, converting the longest run of digits that
// follows, and flagging what was too long or left over. Each radix's limit is a count of digits
// that is sure to fit 32 bits.
struct Radix {
    int base;
    std::string_view digits;
    size_t digit_limit;
};

constexpr Radix DECIMAL = {10, "0123456789", 9};
constexpr Radix HEXADECIMAL = {16, "0123456789abcdefABCDEF", 8};

bool convert(std::string_view digits, const Radix& radix, uint32_t& value) {
    return std::from_chars(digits.data(), digits.data() + digits.size(), value, radix.base).ec == std::errc();
}

} // namespace

std::optional<CheatNumber> cheat_parse_number(std::string_view text) {
    text = text_trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text = text_trim(text.substr(1));

    const bool hexadecimal = text_starts_with_nocase(text, "0x");
    if (hexadecimal)
        text.remove_prefix(2);
    else if (text.starts_with('0') && text.size() > 1)
        text.remove_prefix(1);

    const Radix& radix = hexadecimal ? HEXADECIMAL : DECIMAL;
    const std::string_view digits = text.substr(0, text.find_first_not_of(radix.digits));
    if (digits.empty()) return std::nullopt;

    uint32_t value = 0;
    // `from_chars` leaves `value` alone when the digits do not fit. There are then more of them
    // than the limit, so the subtraction cannot wrap: 4294967296 gives 294967296.
    if (!convert(digits, radix, value))
        convert(digits.substr(digits.size() - radix.digit_limit), radix, value);
    return CheatNumber{negative ? 0 - value : value, digits.size() > radix.digit_limit,
                       digits.size() < text.size()};
}
