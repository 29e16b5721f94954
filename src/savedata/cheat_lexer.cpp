// Splitting a cheat table's source into tokens.
#include "savedata/cheat_lexer.h"

#include <algorithm>

namespace {

// Walks the source from front to back, cutting what has been dealt with off the front of one
// shared view. Comments and blanks are dropped, and anything else goes to `take_token`, which
// picks the kind of token by its first character and needs a source that is not empty. One bad
// quoted text makes the whole split fail.
constexpr std::string_view BLANKS = " \t\v\f\r\n";
constexpr std::string_view LINE_ENDS = "\r\n";
constexpr std::string_view DELIMITERS = "{}=,:";
constexpr std::string_view QUOTES = "\"'";
constexpr char COMMENT = ';';

// A letter's place here is the index of its character in `ESCAPED`, so both must keep the same
// order.
constexpr std::string_view ESCAPE_LETTERS = "0nt";
constexpr char ESCAPED[] = {'\0', '\n', '\t'};

bool is_one_of(char character, std::string_view set) {
    return set.find(character) != set.npos;
}

bool ends_word(char character) {
    return is_one_of(character, BLANKS) || is_one_of(character, DELIMITERS) || is_one_of(character, QUOTES) ||
           character == COMMENT;
}

std::string_view take(std::string_view& source, size_t count) {
    const std::string_view taken = source.substr(0, count);
    source.remove_prefix(taken.size());
    return taken;
}

std::string unescape(std::string_view quoted) {
    std::string text;
    while (!quoted.empty()) {
        // A backslash before any other character, or at the end, stays as it is: `\q` remains two
        // characters.
        const size_t escape =
            quoted.size() > 1 && quoted[0] == '\\' ? ESCAPE_LETTERS.find(quoted[1]) : quoted.npos;
        text += escape == quoted.npos ? quoted[0] : ESCAPED[escape];
        quoted.remove_prefix(escape == quoted.npos ? 1 : 2);
    }
    return text;
}

std::optional<CheatToken> take_token(std::string_view& source) {
    if (is_one_of(source[0], DELIMITERS))
        return CheatToken{CheatToken::DELIMITER, std::string(take(source, 1))};
    if (!is_one_of(source[0], QUOTES)) {
        const size_t length = std::ranges::find_if(source, ends_word) - source.begin();
        return CheatToken{CheatToken::WORD, std::string(take(source, length))};
    }

    const std::string_view quote = take(source, 1);
    // The text ends at the first quote of the same kind, even after a backslash. With none left,
    // the rest is taken and the next take comes back empty, which fails the comparison.
    const std::string_view quoted = take(source, source.find(quote));
    if (take(source, 1) != quote || quoted.find_first_of(LINE_ENDS) != quoted.npos) return std::nullopt;
    return CheatToken{CheatToken::QUOTED, unescape(quoted)};
}

} // namespace

std::optional<std::vector<CheatToken>> cheat_split_tokens(std::string_view source) {
    std::vector<CheatToken> tokens;
    while (!source.empty()) {
        if (source[0] == COMMENT) {
            take(source, source.find_first_of(LINE_ENDS));
        } else if (is_one_of(source[0], BLANKS)) {
            take(source, 1);
        } else {
            std::optional<CheatToken> token = take_token(source);
            if (!token) return std::nullopt;
            tokens.push_back(std::move(*token));
        }
    }
    return tokens;
}
