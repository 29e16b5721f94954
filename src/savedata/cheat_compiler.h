// The compiler of cheat tables, which turns a game's text of TABLE and VALUE statements into records for
// the cheat editor. docs/file-formats.md has both the language and the records.
#pragma once

#include "base/bytes.h"

#include <optional>

constexpr std::string_view CHEAT_FILE_MAGIC("QXT\0", 4);
constexpr uint32_t CHEAT_FILE_VERSION = 1;

enum CheatRecordKind : uint32_t { CHEAT_RECORD_TABLE = 1, CHEAT_RECORD_VALUE = 2 };

// In place of a value's type, which is then that of its table.
constexpr uint32_t CHEAT_USES_TABLE = 1;

// Nothing when there is any mistake in the source.
std::optional<Bytes> cheat_compile_table(std::string_view source);

// The same for the loaded game's GAME.cht, and nothing when it has none.
std::optional<Bytes> cheat_compile_table_file();
