// Game Genie and patch codes, each of which holds one word of the cartridge or of memory at a value, and the
// text file GAME.pat that lists them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t CHEAT_CODE_LIMIT = 256;
constexpr size_t CHEAT_NAME_LIMIT = 239; // In bytes.

struct CheatCode {
    std::string text; // "SCRA-BJX0" or "009C76:5478"; it need not be valid.
    std::string name{};
    bool enabled = false;

    bool operator==(const CheatCode&) const = default;
};

struct CheatPatch {
    uint32_t address;
    uint16_t data;

    bool operator==(const CheatPatch&) const = default;
};

// Nothing for a text that is neither kind of code.
std::optional<CheatPatch> cheat_decode_code(std::string_view text);

// A code as the user has typed it, in upper case. Nothing unless it is one word of a whole code's length.
std::optional<std::string> cheat_typed_code(std::string_view typed);

// The running game's codes.
const std::vector<CheatCode>& cheat_codes();

// Replaces them, as far as the two limits allow. The cartridge gets back the words that the old ones held.
void cheat_set_codes(std::vector<CheatCode> codes);

// Once per frame.
void cheat_apply_codes();

// For a game that has just started. Its codes are all disabled; false when it has no file.
bool cheat_load_code_file();

// Without codes nothing is written, and an old file stays.
bool cheat_save_code_file();
