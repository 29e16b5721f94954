// The three disassemblers against GNU objdump: for every opcode that it knows, the same length, the same
// operation and the same registers in the same order.
#include "base/text.h"
#include "debugger/disasm.h"
#include "support/objdump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using Words = std::vector<std::string>;
using Spellings = std::map<std::string, std::string>;

// The names and numbers of a text, in lower case and spelt as `spellings` says. A number keeps its sign of
// "$" or "#", and the dots and slashes inside a mnemonic are dropped.
Words split(std::string_view text, const Spellings& spellings = {}) {
    Words words(1);
    for (const char mark : text_lower(text) + " ") {
        std::string& word = words.back();
        if (std::isalnum(mark) || mark == '$' || mark == '#') {
            word += mark;
        } else if (mark != '.' && mark != '/' && !word.empty()) {
            if (const auto other = spellings.find(word); other != spellings.end()) word = other->second;
            words.emplace_back();
        }
    }
    words.pop_back();
    return words;
}

Words names_in(std::string_view text, const Spellings& spellings = {}) {
    Words words = split(text, spellings);
    std::erase_if(words, [](const std::string& word) { return word.empty() || !std::isalpha(word[0]); });
    return words;
}

// Our mnemonic as objdump spells it.
std::string m68k_gnu_mnemonic(std::string ours, uint16_t opcode) {
    static const Spellings SPELLINGS = {
        {"ulnk", "unlk"}, {"link", "linkw"}, {"swapw", "swap"}, {"tasb", "tas"}, {"exgl", "exg"},
        {"dbtr", "dbt"},  {"dbfa", "dbf"},   {"sttr", "st"},    {"stfa", "sf"},
    };
    if (const auto other = SPELLINGS.find(ours); other != SPELLINGS.end()) return other->second;
    const int line = opcode >> 12;
    const bool to_address_register = (opcode >> 6 & 7) == 1;
    if ((line == 2 || line == 3) && to_address_register) return ours.insert(4, "a");
    if (line == 5 && ours.starts_with("st")) return ours.erase(1, 1);
    if (line == 6) return ours + (opcode & 0xFF ? "s" : "w");
    if (ours == "move") return opcode >> 4 == 0x4E6 ? "movel" : "movew";
    return ours;
}

// Each test takes a quarter of the opcodes.
struct M68kOpcodesFrom : testing::TestWithParam<uint32_t> {};
INSTANTIATE_TEST_SUITE_P(Objdump, M68kOpcodesFrom, testing::Values(0x0000, 0x4000, 0x8000, 0xC000));

TEST_P(M68kOpcodesFrom, AgreeWhereValid) {
    constexpr uint32_t SLOT = 12, OPCODES = 0x4000;
    constexpr uint16_t FILLER = 0x7001; // An instruction of one word, and a sound extension word.
    // objdump has names for these, which the 68000 traps.
    constexpr uint16_t ILLEGAL = 0x4AFC, SWBEG = 0x4AFD, LINE_F = 0xF000;
    Bytes image(OPCODES * SLOT);
    for (uint32_t offset = 0; offset < image.size(); offset += 2)
        store_be16(&image[offset], offset % SLOT ? FILLER : uint16_t(GetParam() + offset / SLOT));

    int compared = 0;
    for (const ListedInstruction& listed : objdump("m68k-linux-gnu-objdump -m m68k:68000", image, SLOT)) {
        const uint16_t opcode = load_be16(&image[listed.address]);
        uint32_t words = 0;
        const std::string text =
            disasm_68000([&] { return load_be16(&image[listed.address + 2 * words++]); });
        if (listed.text.empty() || opcode == ILLEGAL || opcode == SWBEG || opcode >= LINE_F) continue;
        ASSERT_EQ(2 * words, listed.length) << text << " is not " << listed.text;

        Words ours = names_in(text), theirs = names_in(listed.text, {{"sp", "a7"}, {"fp", "a6"}, {"w", ""}});
        ours[0] = m68k_gnu_mnemonic(ours[0], opcode);
        if (ours[0].starts_with("movem")) ours.resize(1), theirs.resize(1); // We show no register list.
        if (ours[0] == "exg") std::swap(ours[1], ours[2]);
        ASSERT_EQ(ours, theirs) << text << " is not " << listed.text;
        compared++;
    }
    EXPECT_GT(compared, 9000);
}

TEST(Objdump, Sh2AgreesOnEveryOpcode) {
    constexpr size_t TEXT_COLUMN = 16;
    const auto last_number = [](std::string_view text) {
        return uint32_t(std::stoull(split(text).back(), nullptr, 16));
    };
    for (const ListedInstruction& listed : objdump_sh2_opcodes()) {
        const std::string ours = disasm_sh2(listed.address, uint16_t(listed.address / 2)).substr(TEXT_COLUMN);
        const std::string theirs =
            listed.text.empty() ? "unrecognized" : listed.text.substr(0, listed.text.find('!'));

        // For a displacement from the PC, objdump shows the address that it leads to.
        const bool is_branch = ours[0] == 'b' && ours.find(" r") == ours.npos;
        Words names = names_in(ours, {{"pc", ""}});
        if (is_branch) {
            ASSERT_EQ(last_number(ours), last_number(theirs)) << ours << " is not " << theirs;
            names.resize(1);
        }
        ASSERT_EQ(names, names_in(theirs)) << ours << " is not " << theirs;
    }
}

// With its numbers in plain hexadecimal, which are "7Fh" here and "0x7f" there.
Words z80_words(std::string_view text) {
    Words words = split(text, {{"sll", "sli"}, {"xhl", "hl"}, {"ixxh", "ixh"}, {"iyxh", "iyh"}});
    for (std::string& word : words)
        if (std::isdigit(word[0])) word = text_printf("%lx", std::stoul(word, nullptr, 16));
    return words;
}

TEST(Objdump, Z80AgreesOnEveryValidOpcode) {
    constexpr uint32_t SLOT = 8, TEXT_COLUMN = 24;
    constexpr uint8_t FILLER = 0x07;
    Bytes image;
    for (const Bytes& prefix : {Bytes{}, {0xCB}, {0xED}, {0xDD}, {0xFD}, {0xDD, 0xCB, 5}, {0xFD, 0xCB, 5}}) {
        for (int opcode = 0; opcode < 0x100; opcode++) {
            const size_t start = image.size();
            image.resize(start + SLOT, FILLER);
            *std::ranges::copy(prefix, &image[start]).out = uint8_t(opcode);
        }
    }

    int compared = 0;
    for (const ListedInstruction& listed : objdump("z80-unknown-coff-objdump -m z80-full", image, SLOT)) {
        auto pc = uint16_t(listed.address);
        const std::string text = disasm_z80(image, pc).substr(TEXT_COLUMN);
        if (listed.text.starts_with("defb")) continue;
        ASSERT_EQ(pc - listed.address, listed.length) << text << " is not " << listed.text;

        Words ours = z80_words(text), theirs = z80_words(listed.text);
        // We show a relative jump's displacement, and the indexed operand after the bit page's own.
        if (ours[0] == "jr" || ours[0] == "djnz") ours.pop_back(), theirs.pop_back();
        if (text.find(", (I") != text.npos) {
            std::rotate(ours.end() - 3, ours.end() - 2, ours.end());
            if (ours.back() == "hl" || ours[0] == "bit") ours.pop_back();
        }
        ASSERT_EQ(ours, theirs) << text << " is not " << listed.text;
        compared++;
    }
    EXPECT_GT(compared, 1200);
}

} // namespace
