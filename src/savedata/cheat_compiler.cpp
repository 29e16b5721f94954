// Compiling cheat tables. Each statement becomes one record, and the values are linked to their tables at
// the end, so a table may follow the values that use it.
#include "savedata/cheat_compiler.h"

#include "base/files.h"
#include "base/text.h"
#include "common/folders.h"
#include "common/game.h"
#include "savedata/cheat_lexer.h"
#include "savedata/cheat_number.h"
#include "savedata/ram_image.h"

#include <map>

namespace {

constexpr size_t SOURCE_LIMIT = 1024 * 1024;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

constexpr std::pair<std::string_view, CheatType> TYPE_NAMES[] = {
    {"dword", CheatType::DWORD},     {"word", CheatType::WORD},     {"byte", CheatType::BYTE},
    {"iword", CheatType::IWORD},     {"diword", CheatType::DIWORD}, {"idword", CheatType::IDWORD},
    {"idiword", CheatType::IDIWORD},
};

// Every step is false, or gives nothing, at a mistake in the source.
class Compiler {
public:
    explicit Compiler(std::span<const CheatToken> tokens) : tokens(tokens) {}

    std::optional<Bytes> compile() {
        append_bytes(output, bytes_of(CHEAT_FILE_MAGIC));
        append_le32(output, CHEAT_FILE_VERSION);
        while (!tokens.empty())
            if (!compile_statement()) return std::nullopt;

        for (const auto& [name, field] : references) {
            if (!tables.contains(name)) return std::nullopt;
            fill_in(field, tables[name]);
        }
        return output;
    }

private:
    std::span<const CheatToken> tokens; // Those still to come.
    Bytes output;
    std::map<std::string, size_t> tables;                   // Their records' offsets, by lower-case name.
    std::vector<std::pair<std::string, size_t>> references; // A table's name, and the field that wants it.

    // Takes the next token if it is this keyword or delimiter.
    bool accept(std::string_view text) {
        if (tokens.empty() || tokens[0].kind == CheatToken::QUOTED ||
            !text_equal_nocase(tokens[0].text, text))
            return false;
        tokens = tokens.subspan(1);
        return true;
    }

    // A text is stored with a NUL after it, so it ends at one of its own.
    std::optional<std::string> take_text() {
        if (tokens.empty() || tokens[0].kind == CheatToken::DELIMITER) return std::nullopt;
        const std::string& text = tokens[0].text;
        tokens = tokens.subspan(1);
        return text.substr(0, text.find('\0'));
    }

    bool compile_text() {
        const std::optional<std::string> text = take_text();
        if (text) append_bytes(output, bytes_of(*text + '\0'));
        return text.has_value();
    }

    bool compile_number() {
        const std::optional<CheatNumber> number = cheat_parse_number(take_text().value_or(""));
        if (!number || number->overflow || number->trailing_text) return false;
        append_le32(output, number->value);
        return true;
    }

    bool compile_type() {
        for (const auto& [name, type] : TYPE_NAMES) {
            if (!accept(name)) continue;
            append_le32(output, uint32_t(type));
            return true;
        }
        return false;
    }

    // Appends a field of 0, and returns its place for fill_in.
    size_t leave_field() {
        append_le32(output, 0);
        return output.size() - sizeof(uint32_t);
    }

    void fill_in(size_t field, size_t value) { store_le32(&output[field], uint32_t(value)); }

    bool compile_statement() {
        const bool is_table = accept("TABLE");
        if (!is_table && !accept("VALUE")) return false;

        const size_t record = output.size();
        append_le32(output, is_table ? CHEAT_RECORD_TABLE : CHEAT_RECORD_VALUE);
        const size_t size_field = leave_field();
        const size_t body = output.size();
        if (!(is_table ? compile_table(record) : compile_value())) return false;
        fill_in(size_field, output.size() - body);
        return true;
    }

    bool compile_table(size_t record) {
        const size_t count_field = leave_field();
        if (!compile_type()) return false;
        accept(",");
        const std::optional<std::string> name = take_text();
        if (!name || !(accept("BEGIN") || accept("{"))) return false;
        tables.emplace(text_lower(*name), record); // Of two with one name, the first counts.

        for (size_t count = 1; !accept("END") && !accept("}"); count++) {
            if (!compile_text()) return false;
            accept("=");
            if (!compile_number()) return false;
            accept(",");
            fill_in(count_field, count);
        }
        return true;
    }

    bool compile_value() {
        if (!compile_number()) return false;
        if (accept("USE_TABLE")) {
            if (!accept(":")) accept("=");
            const std::optional<std::string> table = take_text();
            if (!table) return false;
            append_le32(output, CHEAT_USES_TABLE);
            references.emplace_back(text_lower(*table), leave_field());
        } else {
            if (!compile_type()) return false;
            leave_field();
        }
        accept(",");
        return compile_text();
    }
};

} // namespace

std::optional<Bytes> cheat_compile_table(std::string_view source) {
    if (source.starts_with(BYTE_ORDER_MARK)) source.remove_prefix(BYTE_ORDER_MARK.size());
    const auto tokens = cheat_split_tokens(source);
    if (!tokens) return std::nullopt;
    return Compiler(*tokens).compile();
}

std::optional<Bytes> cheat_compile_table_file() {
    if (!current_game) return std::nullopt;
    const std::optional<Bytes> source = file_read(game_file(cheat_dir, ".cht"), SOURCE_LIMIT + 1);
    if (!source || source->size() > SOURCE_LIMIT) return std::nullopt;
    return cheat_compile_table(text_of(*source));
}
