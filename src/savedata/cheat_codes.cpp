// Decoding and applying cheat codes, and reading and writing their file.
#include "savedata/cheat_codes.h"

#include "base/bits.h"
#include "base/text.h"
#include "common/folders.h"
#include "common/game.h"
#include "machine/bus.h"
#include "savedata/kept_file.h"

#include <algorithm>
#include <charconv>

namespace {

// Turns the text of cheat codes into patches of an address and a word, and holds those words in
// place. The list comes from the code file or from the caller, and both go through
// cheat_set_codes, which first undoes the old patches in the cartridge and then decodes the
// enabled codes. Nothing is patched until cheat_apply_codes runs, and it has to run again and
// again to hold a value in memory.
constexpr size_t CODE_FILE_LIMIT = 16 * 1024 * 1024;

constexpr size_t GENIE_LETTERS = 8;
constexpr size_t GENIE_DASH = 4;
constexpr size_t ADDRESS_DIGITS = 6;
constexpr size_t DATA_DIGITS = 4;

// Every value from 0 to 31 has two spellings.
constexpr std::string_view GENIE_ALPHABET =
    "AaBbCcDdEeFfGgHhJjKkLlMmNnPpRrSsTtVvWwXxYyZz0O1I2233445566778899";

// Some bits of a letter's value, the letters counted from 1.
struct GenieField {
    int letter;
    unsigned first;
    unsigned width;
};

// Each from its lowest bits up.
constexpr GenieField GENIE_ADDRESS[] = {{8, 0, 5}, {7, 0, 3}, {4, 4, 1}, {3, 0, 5},
                                        {2, 0, 2}, {5, 1, 4}, {4, 0, 4}};
// The widths here add up to 16 bits and those of the address to 24, which together use all 5 bits
// of all 8 letters.
constexpr GenieField GENIE_DATA[] = {{2, 2, 3}, {1, 0, 5}, {6, 1, 4}, {5, 0, 1}, {7, 3, 2}, {6, 0, 1}};

struct ActivePatch : CheatPatch {
    uint16_t replaced_word; // If it lies in the cartridge.
};

std::vector<CheatCode> game_codes;
std::vector<ActivePatch> active_patches;
KeptFile code_file;

// Halving a letter's place in the alphabet gives its value, since the two spellings are
// neighbours. For the address of SCRA-BJX0, the last letter 0 is 22 and gives 0x16, X is 19 and
// gives 3 << 5, R is 14 and gives 14 << 9, and C is 2 and gives 2 << 14: 0x009C76 in all. The
// letters must have been checked against the alphabet.
uint32_t gather_bits(std::span<const GenieField> fields, std::string_view letters) {
    uint32_t result = 0;
    unsigned position = 0;
    for (const auto& [letter, first, width] : fields) {
        result |= bit_field(uint32_t(GENIE_ALPHABET.find(letters[letter - 1]) / 2), first, width) << position;
        position += width;
    }
    return result;
}

std::optional<CheatPatch> cheat_decode_genie(std::string_view letters) {
    if (letters.find_first_not_of(GENIE_ALPHABET) != letters.npos) return std::nullopt;
    return CheatPatch{gather_bits(GENIE_ADDRESS, letters), uint16_t(gather_bits(GENIE_DATA, letters))};
}

template <class T>
bool parse_hex(std::string_view digits, size_t limit, T& value) {
    const char* end = digits.data() + digits.size();
    // The digits must be used up to the end, so a sign, a space or a 0x prefix fails. The limit on
    // their number keeps the value within its type.
    return !digits.empty() && digits.size() <= limit &&
           std::from_chars(digits.data(), end, value, 16).ptr == end;
}

std::optional<CheatPatch> cheat_decode_patch(std::string_view address, std::string_view data) {
    CheatPatch patch{};
    if (!parse_hex(address, ADDRESS_DIGITS, patch.address) || !parse_hex(data, DATA_DIGITS, patch.data))
        return std::nullopt;
    return patch;
}

// A file may leave out a code's dash or colon. Nothing when the length fits neither kind.
std::optional<std::string> complete_code_text(std::string_view text) {
    // Only the length is judged: 009C765478 becomes 009C76:5478, while 9 or 11 characters pass as
    // they are, whatever they hold.
    switch (text.size()) {
    case GENIE_LETTERS: return std::string(text).insert(GENIE_DASH, 1, '-');
    case ADDRESS_DIGITS + DATA_DIGITS: return std::string(text).insert(ADDRESS_DIGITS, 1, ':');
    case GENIE_LETTERS + 1:
    case ADDRESS_DIGITS + DATA_DIGITS + 1: return std::string(text);
    default: return std::nullopt;
    }
}

void skip(std::string_view& text, std::string_view characters) {
    // When nothing else follows, the search gives npos, and the minimum then empties the text.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view take_until(std::string_view& text, std::string_view characters) {
    const std::string_view taken = text.substr(0, text.find_first_of(characters));
    text.remove_prefix(taken.size());
    return taken;
}

std::vector<CheatCode> parse_codes(std::string_view text) {
    constexpr std::string_view SEPARATORS = " \t\r\n";
    std::vector<CheatCode> codes;
    for (skip(text, SEPARATORS); !text.empty() && codes.size() < CHEAT_CODE_LIMIT; skip(text, SEPARATORS)) {
        // A word of the wrong length gives no code, but the rest of its line is still consumed
        // below, so that its name is not mistaken for codes.
        const std::optional<std::string> code = complete_code_text(take_until(text, SEPARATORS));
        std::string name;
        // A carriage return right after the code means that it has no name.
        if (!text.starts_with('\r')) {
            skip(text, " \t");
            name = take_until(text, "\n");
            std::erase(name, '\r');
        }
        if (code) codes.push_back({*code, name});
    }
    return codes;
}

} // namespace

std::optional<CheatPatch> cheat_decode_code(std::string_view text) {
    if (text.size() == GENIE_LETTERS + 1 && text[GENIE_DASH] == '-')
        return cheat_decode_genie(std::string(text).erase(GENIE_DASH, 1));
    const size_t colon = text.find(':');
    if (colon == text.npos) return std::nullopt;
    return cheat_decode_patch(text.substr(0, colon), text.substr(colon + 1));
}

std::optional<std::string> cheat_typed_code(std::string_view typed) {
    typed = text_trim(typed);
    // A code without its dash or colon is refused too, because completing it gives a different
    // text. Whether the code can be decoded is not tested.
    if (complete_code_text(typed) != typed || typed.find_first_of(" \t") != typed.npos) return std::nullopt;
    return text_upper(typed);
}

const std::vector<CheatCode>& cheat_codes() {
    return game_codes;
}

void cheat_set_codes(std::vector<CheatCode> codes) {
    // This must come before the new patches are made, or they would record patched words as the
    // cartridge's own.
    for (const ActivePatch& patch : active_patches)
        if (patch.address < rom_size) store_host16(&rom_buffer[patch.address], patch.replaced_word);
    active_patches.clear();

    game_codes = std::move(codes);
    game_codes.resize(std::min(game_codes.size(), CHEAT_CODE_LIMIT));
    for (CheatCode& code : game_codes) {
        code.name.resize(std::min(code.name.size(), CHEAT_NAME_LIMIT));
        const std::optional<CheatPatch> patch = cheat_decode_code(code.text);
        // An enabled code that cannot be decoded stays in the list without a patch. Two codes for
        // one address both record the unpatched word, so the order of restoring them does not
        // matter.
        if (code.enabled && patch)
            active_patches.push_back({*patch, load_host16(&rom_buffer[patch->address])});
    }
}

void cheat_apply_codes() {
    for (const ActivePatch& patch : active_patches) {
        if (patch.address < rom_size)
            store_host16(&rom_buffer[patch.address], patch.data);
        else
            md_bus_write_word(patch.address, patch.data);
    }
}

bool cheat_load_code_file() {
    const std::optional<Bytes> contents = code_file.load(game_file(patch_dir, ".pat"), CODE_FILE_LIMIT);
    active_patches.clear(); // The cartridge that they patched is gone.
    cheat_set_codes(contents ? parse_codes(text_of(*contents)) : std::vector<CheatCode>());
    return contents.has_value();
}

bool cheat_save_code_file() {
    std::string text;
    // Whether a code is enabled is not written. The tab is what parse_codes skips between code and
    // name.
    for (const CheatCode& code : game_codes)
        text += text_fill("%s\t%s\n", {code.text, code.name});
    return !text.empty() && code_file.save(game_file(patch_dir, ".pat"), bytes_of(text));
}
