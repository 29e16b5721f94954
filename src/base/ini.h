// INI text: "[section]" heads, "key=value" lines and ";" comments. Names match without regard to case,
// and of two equal names the first counts.
#pragma once

#include "base/paths.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IniEntry {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

struct Ini {
    std::vector<IniSection> sections;
};

// Takes LF or CRLF line ends. Names and values lose their outer blanks, values also enclosing quotes;
// their bytes stay as they are, since a path need not be UTF-8.
Ini ini_parse(std::string_view text);

// Empty when the file cannot be read.
Ini ini_load(const Path& path);

std::optional<std::string_view> ini_find(const Ini& ini, std::string_view section, std::string_view key);

// The decimal or "0x" number that the value begins with, 0 when it begins with none, and `fallback` when
// the key is missing or empty.
int ini_get_int(const Ini& ini, std::string_view section, std::string_view key, int fallback);

// Sets one key of a file and keeps the file's other lines as they are.
bool ini_store(const Path& path, std::string_view section, std::string_view key, std::string_view value);
