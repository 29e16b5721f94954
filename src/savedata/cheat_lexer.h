// The tokens of a cheat table's source: words, quoted texts and single delimiters, with blanks and comments
// between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CheatToken {
    enum Kind { WORD, QUOTED, DELIMITER };

    Kind kind;
    std::string text;
};

// Nothing when a quoted text does not end on its line.
std::optional<std::vector<CheatToken>> cheat_split_tokens(std::string_view source);
