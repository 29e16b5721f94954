// The one reader and writer of INI text.
#include "base/ini.h"

#include "base/files.h"
#include "base/text.h"

#include <algorithm>
#include <charconv>

namespace {

// Parses INI text into sections and entries, looks values up without regard to case, and changes
// single entries in a file. Reading and storing share the same two line parsers, so both agree on
// what a head or an entry is. Storing edits the lines of the text rather than the parsed form,
// which keeps comments and unknown lines.
constexpr size_t MAX_FILE_SIZE = 16 * 1024 * 1024;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string_view without_byte_order_mark(std::string_view text) {
    return text.starts_with(BYTE_ORDER_MARK) ? text.substr(BYTE_ORDER_MARK.size()) : text;
}

std::optional<std::string_view> parse_head(std::string_view line) {
    line = text_trim(line);
    if (!line.starts_with('[')) return std::nullopt;
    // Without a closing bracket the count becomes huge and substr stops at the line's end, so
    // "[Video" still names Video.
    return text_trim(line.substr(1, line.find(']') - 1));
}

std::optional<IniEntry> parse_entry(std::string_view line) {
    line = text_trim(line);
    // The first equals sign divides the line; later ones belong to the value.
    const size_t equals = line.find('=');
    if (equals == line.npos || line.starts_with(';')) return std::nullopt;
    // Trimming comes before the quotes are removed, so spaces inside them survive. A lone quote
    // stays as it is.
    std::string_view value = text_trim(line.substr(equals + 1));
    if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"'))
        value = value.substr(1, value.size() - 2);
    return IniEntry{std::string(text_trim(line.substr(0, equals))), std::string(value)};
}

} // namespace

Ini ini_parse(std::string_view text) {
    Ini ini;
    for (const std::string_view line : text_lines(without_byte_order_mark(text))) {
        // Heads are tested first, so "[a=b]" opens a section. Entries before the first head are
        // dropped.
        if (const auto name = parse_head(line))
            ini.sections.push_back({std::string(*name), {}});
        else if (auto entry = parse_entry(line); entry && !ini.sections.empty())
            ini.sections.back().entries.push_back(std::move(*entry));
    }
    return ini;
}

Ini ini_load(const Path& path) {
    return ini_parse(text_of(file_read(path, MAX_FILE_SIZE).value_or(Bytes())));
}

// The first match wins, and sections of the same name are searched in turn. The result points into
// `ini` and must not outlive it.
std::optional<std::string_view> ini_find(const Ini& ini, std::string_view section, std::string_view key) {
    for (const IniSection& candidate : ini.sections) {
        if (!text_equal_nocase(candidate.name, section)) continue;
        for (const IniEntry& entry : candidate.entries)
            if (text_equal_nocase(entry.key, key)) return entry.value;
    }
    return std::nullopt;
}

int ini_get_int(const Ini& ini, std::string_view section, std::string_view key, int fallback) {
    std::string_view digits = ini_find(ini, section, key).value_or("");
    if (digits.empty()) return fallback;

    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    const bool hexadecimal = text_starts_with_nocase(digits, "0x");
    if (hexadecimal) digits.remove_prefix(2);

    // Text without digits leaves this at 0, which is then the result instead of the fallback.
    // Anything after the digits is ignored: "12px" gives 12.
    uint32_t magnitude = 0;
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hexadecimal ? 16 : 10);
    if (result.ec == std::errc::result_out_of_range) return fallback;
    // Negating unsigned avoids overflow: "-5" becomes 0xFFFFFFFB and then -5. Likewise
    // "0xFFFFFFFF" gives -1.
    return int(negative ? 0 - magnitude : magnitude);
}

bool ini_store(const Path& path, std::string_view section, std::string_view key, std::string_view value) {
    const auto old_contents = path_is_file(path) ? file_read(path, MAX_FILE_SIZE) : Bytes();
    // A file that exists but cannot be read is left alone, while a missing one starts out empty.
    if (!old_contents) return false;
    // The lines are views into the old contents and the two strings below, which must all live
    // until the new text is joined.
    std::vector<std::string_view> lines = text_lines(without_byte_order_mark(text_of(*old_contents)));
    const std::string head_line = text_fill("[%s]", {section});
    const std::string entry_line = text_fill("%s=%s", {key, value});

    auto head = std::ranges::find_if(lines, [&](std::string_view line) {
        const auto name = parse_head(line);
        return name && text_equal_nocase(*name, section);
    });
    // Inserting may move the vector's storage, so `head` is taken anew.
    if (head == lines.end()) head = lines.insert(head, head_line);
    const auto end =
        std::find_if(head + 1, lines.end(), [](std::string_view line) { return parse_head(line); });
    const auto place = std::find_if(head + 1, end, [&](std::string_view line) {
        const auto entry = parse_entry(line);
        return entry && text_equal_nocase(entry->key, key);
    });
    if (place == end)
        lines.insert(end, entry_line);
    else
        *place = entry_line;

    std::string text;
    for (const std::string_view line : lines)
        text.append(line).push_back('\n');
    return file_replace(path, bytes_of(text));
}
