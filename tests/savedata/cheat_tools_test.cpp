// The cheat tools: numbers, the table compiler, the editor's view of a table, the RAM image and the search.
#include "journal.h"

#include "common/console.h"
#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "savedata/cheat_compiler.h"
#include "savedata/cheat_editor.h"
#include "savedata/cheat_number.h"
#include "savedata/ram_search.h"
#include "support/console.h"
#include "support/folders.h"

#include <gmock/gmock.h>

namespace {

using namespace std::string_view_literals;
using testing::Contains;
using testing::ElementsAre;
using enum CheatType;

// The cases are packed in: `items` is used before the table `Items` exists and in another case,
// `END` in quotes is an entry's text, a semicolon inside quotes is kept, and the one in `c;omment`
// cuts the entry's text down to `c`.
constexpr std::string_view SOURCE = "; The hero\r\n"
                                    "VALUE 0x2100 USE_TABLE = items, Sword-holder\r\n"
                                    "table word, Items { \"a;\\tb\\x\" = 2, 'END' -1 c;omment\n 0x10 }\n"
                                    "Value 8 DWORD Gold";

TEST(CheatNumbers, Parse) {
    const std::pair<const char*, CheatNumber> numbers[] = {
        {"0", {0, false, false}},
        {" + 012 ", {12, false, false}},
        {"-5", {0xFFFFFFFB, false, false}},
        {"0XfF", {255, false, false}},
        {"0999999999", {999999999, false, false}},
        {"12 lives", {12, false, true}},
        {"4294967295", {0xFFFFFFFF, true, false}}, // As the editor shows it, so it must come back whole.
        {"98765432109", {765432109, true, false}},
        {"0x123456789", {0x23456789, true, false}},
    };
    for (const auto& [text, number] : numbers)
        EXPECT_EQ(cheat_parse_number(text), number) << text;
    // Each lacks digits where they must begin, or runs straight into a letter as 0b1 does. Text
    // after a space, as in "12 lives", is accepted and sets the last flag.
    for (const char* text : {"", "-", "0x", "0b1", "--1", "x1"})
        EXPECT_FALSE(cheat_parse_number(text)) << text;
}

TEST(CheatTables, CompileToTheirRecords) {
    // A record is its kind, the size of its body and the body. The first value's body has 4 + 4 +
    // 4 + 13 = 0x19 bytes and ends at 8 + 8 + 25 = 0x29, the file offset by which it names its
    // table. Gold has no table, so its offset is 0. In the text \t has become a tab, while the
    // unknown \x keeps its backslash.
    EXPECT_EQ(text_of(cheat_compile_table(SOURCE).value()),
              "QXT\0\1\0\0\0"
              "\2\0\0\0\x19\0\0\0\0\x21\0\0\1\0\0\0\x29\0\0\0Sword-holder\0"
              "\1\0\0\0\x21\0\0\0\3\0\0\0\3\0\0\0"
              "a;\tb\\x\0\2\0\0\0"
              "END\0\xFF\xFF\xFF\xFF"
              "c\0\x10\0\0\0"
              "\2\0\0\0\x11\0\0\0\x08\0\0\0\2\0\0\0\0\0\0\0Gold\0"sv);
    // A source without records is no mistake: it gives the 8-byte header alone.
    EXPECT_EQ(cheat_compile_table("; nothing\n").value().size(), 8u);
}

TEST(CheatTables, AnyMistakeGivesNothing) {
    // Quotes turn a keyword or a type into plain text. 1234567890 would fit in 32 bits, but its
    // ten digits set the flag for too many, which the compiler refuses.
    for (const char* source :
         {"LIVES", "'VALUE' 1 byte a", "VALUE 1 'byte' a", "VALUE 1 byte", "VALUE 1 byte, ,",
          "VALUE 1x byte a", "VALUE 1234567890 byte a", "VALUE 1 long a", "VALUE 1 USE_TABLE: none a",
          "VALUE 1 byte 'a\nb'", "VALUE 1 byte \"a", "TABLE byte t a 1 END", "TABLE byte t BEGIN a 1",
          "TABLE byte t { a }"})
        EXPECT_FALSE(cheat_compile_table(source)) << source;
}

TEST(CheatTables, DamageIsRefusedOrHarmless) {
    const Bytes compiled = cheat_compile_table(SOURCE).value();
    // The image is all zeros, and a read outside it gives 0 too, so a value must show as "0"
    // wherever damage has moved it.
    const Bytes image(0x12000);
    const auto show = [&](const Bytes& file) {
        for (const CheatValue& value : cheat_list_values(file).value_or(std::vector<CheatValue>())) {
            EXPECT_EQ(cheat_value_text(image, value, false), "0");
            // The result does not matter here; the call must just survive a damaged table.
            cheat_value_entry(image, value);
        }
    };
    for (size_t place = 0; place < compiled.size(); place++) {
        Bytes damaged = compiled;
        damaged[place] ^= 0xFF;
        show(damaged);
        // The first 8 bytes are the header, where one wrong byte refuses the whole file.
        if (place < 8) {
            EXPECT_FALSE(cheat_list_values(damaged));
        }
        // The cut falls just before the inverted byte, so what is left is an undamaged beginning.
        damaged.resize(place);
        show(damaged);
        show(cheat_compile_table(SOURCE.substr(0, place)).value_or(Bytes()));
        EXPECT_FALSE(cheat_compile_table("VALUE" + std::string(text_of(noise(999, unsigned(place))))));
    }
}

TEST(CheatEditor, AnEditReachesTheConsoleOnceTheImageIsStored) {
    start_journal();
    // There is no game.cht yet.
    EXPECT_FALSE(cheat_compile_table_file());
    write_scratch_file("game.cht", std::string(SOURCE) + " VALUE 0x2100 iword Other");
    const auto values = cheat_list_values(cheat_compile_table_file().value()).value();
    ASSERT_EQ(values.size(), 3u);
    const CheatValue &item = values[0], &gold = values[1], &other = values[2];
    EXPECT_EQ(item.name, "Sword-holder");

    // Work RAM begins at 0x2000 in the image, after the Z80's RAM, so 0xFF0100 is the item's
    // offset 0x2100.
    md_bus_write_word(0xFF0100, 0x10);
    Bytes image = cheat_ram_fetch();
    EXPECT_EQ(item.table->entries.at(cheat_value_entry(image, item).value()).text, "c");
    cheat_ram_poke(image, item.offset, item.table->entries[0].value, item.type);
    EXPECT_TRUE(cheat_ram_poke_text(image, gold.offset, "0x01020304 coins", gold.type));
    EXPECT_FALSE(cheat_ram_poke_text(image, gold.offset, "all", gold.type));
    // The text is a good number, so this succeeds, but an iword is not written and shows as 0. The
    // 2 that was poked at the same offset stays, as the check after the store proves.
    EXPECT_TRUE(cheat_ram_poke_text(image, other.offset, "7", other.type));
    EXPECT_EQ(cheat_value_text(image, gold, false), "16909060");
    EXPECT_EQ(cheat_value_text(image, other, true), "0x00000000");
    // Pokes change the copy, and the console keeps its 0x10 until the image is stored.
    EXPECT_EQ(work_ram_word(0xFF0100), 0x10);

    cheat_ram_store(image);
    EXPECT_EQ(work_ram_word(0xFF0100), 2);
    // 0x01020304 lies with its high word first and the low byte first within each word.
    EXPECT_THAT(Bytes(&z80_ram[8], &z80_ram[12]), ElementsAre(2, 1, 4, 3));
}

TEST(RamImage, AValueMustLieWhollyInside) {
    Bytes image(8, 0xFF);
    EXPECT_EQ(cheat_ram_peek(image, 4, DWORD), 0xFFFFFFFF);
    // The last offset would wrap round to 1 if the size were added to it in 32 bits, and so pass a
    // careless check.
    for (const auto& [offset, type] : {std::pair{5u, DWORD}, {7, WORD}, {8, BYTE}, {0xFFFFFFFF, WORD}}) {
        EXPECT_EQ(cheat_ram_peek(image, offset, type), 0u);
        // The image is filled with 0xFF, so a stray write of 0 would show.
        cheat_ram_poke(image, offset, 0, type);
    }
    EXPECT_EQ(image, Bytes(8, 0xFF));
}

TEST(RamSearch, FindsACartridgesCounter) {
    start_journal();
    run_frames(77);
    md_bus_write_word(0xFFFFFE, 0xFFFE);
    const Bytes image = cheat_ram_fetch();
    // The cartridge counts its frames in a long at 0xFF0000, which is 0x2000 in the image.
    EXPECT_THAT(*ramsearch_find(image, "77", DWORD), ElementsAre(0x2000));
    // A byte search compares the low 8 bits: 0x14D becomes 0x4D, which is 77, the counter's last
    // byte.
    EXPECT_THAT(*ramsearch_find(image, "0x14D", BYTE), Contains(0x2003));
    EXPECT_THAT(*ramsearch_find(image, "-2", WORD), Contains(0x11FFE));
    EXPECT_FALSE(ramsearch_find(image, "many", WORD));
    EXPECT_EQ(ramsearch_result_label(0x2100), "0x00002100 (8448)");
    EXPECT_EQ(ramsearch_results_text(std::array{0x2000u, 0x11FFEu}), "0x00002000\n0x00011FFE\n");
}

TEST(RamSearch, ReadsAMasterSystemsWordsTheRightWayRound) {
    sms_started = true;
    z80_ram[0] = 0x34;
    z80_ram[1] = 0x12;
    Bytes image = cheat_ram_fetch();
    // A Master System's RAM lies backwards in the image, byte 0 at 0x1FFF, so that its
    // low-byte-first words read high byte first. The word at 0 is therefore found at 0x1FFE.
    EXPECT_THAT(*ramsearch_find(image, "0x1234", WORD), ElementsAre(0x1FFE));
    // The last four zero bytes end where that word begins.
    EXPECT_EQ(ramsearch_find(image, "0", DWORD)->back(), 0x1FFAu);
    cheat_ram_poke(image, 0, 0xABCD, WORD);
    cheat_ram_store(image);
    EXPECT_EQ(load_le16(&z80_ram[0x1FFE]), 0xABCD);
}

} // namespace
