// What the cheat editor shows: the values that a compiled cheat table names, and what each of them is at
// present in a RAM image. A value is changed through savedata/ram_image.h.
#pragma once

#include "savedata/ram_image.h"

#include <memory>
#include <optional>
#include <string>

// The names that a value can be given in place of numbers.
struct CheatTable {
    struct Entry {
        std::string text; // In UTF-8.
        uint32_t value;
    };

    CheatType type;
    std::vector<Entry> entries{};
};

struct CheatValue {
    std::string name;                        // In UTF-8.
    uint32_t offset;                         // In the RAM image.
    CheatType type;                          // Its table's, if it has one.
    std::shared_ptr<const CheatTable> table; // Null for a plain number.
};

// In the order of the source. Nothing when the header is wrong or a record is malformed.
std::optional<std::vector<CheatValue>> cheat_list_values(ByteView compiled);

// The value as a number, such as "255" or "0x000000FF".
std::string cheat_value_text(ByteView image, const CheatValue& value, bool hexadecimal);

// The first entry of the value's table that it equals, if there is one.
std::optional<size_t> cheat_value_entry(ByteView image, const CheatValue& value);
