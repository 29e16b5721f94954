// Small text routines. Case is ASCII's alone, so that nothing depends on the user's locale.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// For the program's own literal formats only; a translation goes through text_fill.
[[gnu::format(printf, 1, 2)]] std::string text_printf(const char* format, ...);

// Puts the values in place of the pattern's "%s", "%d", "%i" and "%u" in turn, and "%" in place of "%%".
// Safe for any pattern: everything else stays as it stands.
std::string text_fill(std::string_view pattern, std::initializer_list<std::string_view> values);

std::string text_lower(std::string_view text);
std::string text_upper(std::string_view text);
bool text_equal_nocase(std::string_view a, std::string_view b);
bool text_starts_with_nocase(std::string_view text, std::string_view prefix);

// Without the blanks (TAB to CR, and space) at both ends.
std::string_view text_trim(std::string_view text);

// The lines without their LF or CRLF ends.
std::vector<std::string_view> text_lines(std::string_view text);

// Valid UTF-8 stays as it is; anything else is taken for Latin-1.
std::string text_to_utf8(std::string_view text);

// The characters of a UTF-8 or Latin-1 text.
std::u32string text_code_points(std::string_view text);
