// Reading a compiled cheat table, and looking its values up in the RAM image.
#include "savedata/cheat_editor.h"

#include "base/text.h"
#include "savedata/cheat_compiler.h"

#include <map>

namespace {

// Takes fields from the front of some bytes. Past their end it gives zeros, and remembers that.
struct FieldReader {
    // A view and not a copy, so the bytes have to outlive the reader.
    ByteView rest;
    bool intact = true;

    ByteView take(size_t size) {
        // A failed take consumes nothing, and `intact` never recovers. A loop over a reader must
        // therefore test `intact` as well as `rest`, or it would not end.
        intact = intact && size <= rest.size();
        const ByteView taken = rest.first(intact ? size : 0);
        rest = rest.subspan(taken.size());
        return taken;
    }

    uint32_t number() {
        const ByteView bytes = take(sizeof(uint32_t));
        return intact ? load_le32(bytes.data()) : 0;
    }

    std::string text() {
        // Without a terminator `find` gives npos, which is more than `rest` can hold, so the take
        // fails and the record counts as malformed.
        const ByteView bytes = take(text_of(rest).find('\0'));
        take(1);
        return text_to_utf8(text_of(bytes));
    }
};

// By their records' offsets.
using Tables = std::map<size_t, std::shared_ptr<const CheatTable>>;

std::shared_ptr<const CheatTable> read_table(FieldReader record) {
    const uint32_t count = record.number();
    CheatTable table{CheatType(record.number())};
    // `count` comes from the file and may be far too large; the loop then stops at the first entry
    // that runs past the record.
    while (record.intact && table.entries.size() < count)
        table.entries.push_back({record.text(), record.number()});
    return record.intact ? std::make_shared<CheatTable>(std::move(table)) : nullptr;
}

std::optional<CheatValue> read_value(FieldReader record, const Tables& tables) {
    const uint32_t offset = record.number();
    const uint32_t type = record.number();
    const auto table = tables.find(record.number());
    const std::string name = record.text();
    if (!record.intact) return std::nullopt;

    if (type != CHEAT_USES_TABLE) return CheatValue{name, offset, CheatType(type), nullptr};
    if (table == tables.end()) return std::nullopt;
    return CheatValue{name, offset, table->second->type, table->second};
}

} // namespace

std::optional<std::vector<CheatValue>> cheat_list_values(ByteView compiled) {
    FieldReader file{compiled};
    // A file cut off within the version reads it as 0 and passes here; the loop is then skipped,
    // and the check of `intact` after it refuses the file.
    if (text_of(file.take(CHEAT_FILE_MAGIC.size())) != CHEAT_FILE_MAGIC || file.number() > CHEAT_FILE_VERSION)
        return std::nullopt;

    Tables tables;
    // Values wait until the tables have all been read, so a value may come before its table.
    std::vector<FieldReader> value_records;
    while (file.intact && !file.rest.empty()) {
        // Measured before the kind is read, because values refer to a table by where its whole
        // record starts. The first record, after four bytes of magic and four of version, is at 8.
        const size_t offset = compiled.size() - file.rest.size();
        const uint32_t kind = file.number();
        const FieldReader record{file.take(file.number())};
        if (kind == CHEAT_RECORD_VALUE)
            value_records.push_back(record);
        else if (kind != CHEAT_RECORD_TABLE || !(tables[offset] = read_table(record)))
            return std::nullopt;
    }
    if (!file.intact) return std::nullopt;

    std::vector<CheatValue> values;
    for (const FieldReader& record : value_records) {
        std::optional<CheatValue> value = read_value(record, tables);
        if (!value) return std::nullopt;
        values.push_back(std::move(*value));
    }
    return values;
}

std::string cheat_value_text(ByteView image, const CheatValue& value, bool hexadecimal) {
    const uint32_t number = cheat_ram_peek(image, value.offset, value.type);
    return hexadecimal ? text_printf("0x%08X", number) : std::to_string(number);
}

std::optional<size_t> cheat_value_entry(ByteView image, const CheatValue& value) {
    const uint32_t number = cheat_ram_peek(image, value.offset, value.type);
    // A plain number has no table, so the loop does not run and nothing is returned.
    for (size_t index = 0; value.table && index < value.table->entries.size(); index++)
        if (value.table->entries[index].value == number) return index;
    return std::nullopt;
}
