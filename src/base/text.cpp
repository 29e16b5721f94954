// Small text routines: formatting, case, lines and encodings.
#include "base/text.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

// Changes case, compares, trims, splits and fills texts byte by byte, touching only ASCII letters
// where case matters. One UTF-8 decoder serves both encoding routines: text_to_utf8 uses it as a
// test and falls back to Latin-1, and text_code_points decodes what that returns. Trimming and
// splitting return views into the caller's text, which must outlive them.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::optional<std::u32string> decode_utf8(std::string_view text) {
    std::u32string characters;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = text[i++];
        // The leading one bits count the bytes of a sequence: 0 for ASCII, 1 for a stray
        // continuation byte. 0xC3 has two, so the mask 0x1F keeps 3, and 0xA9 after it makes 3 <<
        // 6 | 0x29 = 0xE9.
        const int length = std::countl_one(lead);
        if (length == 1 || length > 4) return std::nullopt;
        char32_t character = lead & (0x7F >> length);
        for (int n = 1; n < length; n++, i++) {
            if (i == text.size() || (text[i] & 0xC0) != 0x80) return std::nullopt;
            character = character << 6 | (text[i] & 0x3F);
        }
        characters += character;
    }
    return characters;
}

} // namespace

std::string text_printf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    // A failed measurement is negative and gives an empty text.
    std::string text(std::max(length, 0), '\0');
    // The measuring pass used up the arguments, so the list must start again.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

std::string text_fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    constexpr std::string_view CONVERSIONS = "sdiu";
    std::string text;
    auto value = values.begin();
    for (size_t i = 0; i < pattern.size(); i++) {
        const char conversion = pattern[i] == '%' && i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Once the values run out, conversions stay: "%s/%s" with only "a" gives "a/%s".
        if (value != values.end() && CONVERSIONS.find(conversion) != CONVERSIONS.npos) {
            text += *value++;
            i++;
        } else {
            text += pattern[i];
            if (conversion == '%') i++;
        }
    }
    return text;
}

std::string text_lower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), lower);
    return result;
}

std::string text_upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), upper);
    return result;
}

bool text_equal_nocase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lower, lower);
}

bool text_starts_with_nocase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix stays short here, and the unequal lengths give false.
    return text_equal_nocase(text.substr(0, prefix.size()), prefix);
}

std::string_view text_trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(BLANKS);
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        // The last line may lack its LF, hence the min. A final LF adds no empty line: "a\n" is
        // one line.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::string text_to_utf8(std::string_view text) {
    if (decode_utf8(text)) return std::string(text);
    std::string result;
    for (const uint8_t c : text) {
        // 0xE9 becomes 0xC3 0xA9.
        if (c >= 0x80) result += char(0xC0 | c >> 6);
        result += char(c >= 0x80 ? 0x80 | (c & 0x3F) : c);
    }
    return result;
}

std::u32string text_code_points(std::string_view text) {
    // The dereference holds because text_to_utf8 returns either text that has just decoded or
    // two-byte sequences and ASCII of its own making.
    return *decode_utf8(text_to_utf8(text));
}
