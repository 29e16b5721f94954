// Game Genie and patch codes: decoding, their file, and what a running game sees of them.
#include "journal.h"

#include "common/game.h"
#include "machine/bus.h"
#include "machine/loader/loader.h"
#include "savedata/cheat_codes.h"
#include "support/console.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace {

TEST(CheatCodes, Decode) {
    const std::pair<const char*, CheatPatch> valid[] = {
        {"SCRA-BJX0", {0x009C76, 0x5478}}, {"scra-bjxO", {0x009C76, 0x5478}},
        {"9999-9999", {0xFFFFFF, 0xFFFF}}, {"AAAA-AAAI", {0x000017, 0}},
        {"ABAB-CB2A", {0x114000, 0xE000}}, {"AAAT-BAAA", {0x000100, 0x1000}},
        {"AB12:34", {0x00AB12, 0x0034}},   {"ffFFff:0", {0xFFFFFF, 0}},
        {"1234:5678", {0x001234, 0x5678}},
    };
    for (const auto& [text, patch] : valid)
        EXPECT_EQ(cheat_decode_code(text), patch) << text;
    // Every malformed text has to be refused whole: a missing or misplaced dash, a letter outside
    // the alphabet, too many digits, an empty half, a sign or a second colon.
    for (const char* text : {"", "SCRABJX0", "SCRAB-JX0", "SCRA-BJXU", "1234567:89", "12:34567", ":12",
                             "12:", "12G:34", "-1:2", "1:2:3"})
        EXPECT_FALSE(cheat_decode_code(text)) << text;
}

TEST(CheatCodes, TheFileIsReadLooselyAndWrittenPlainly) {
    const std::string long_name(300, 'n');
    // Codes may lack their punctuation, with ten digits split six and four, and spaces around code
    // and name are dropped. A code that is too long loses its whole line, even if the name
    // contains a valid one.
    const Path file = write_scratch_file("game.pat", "SCRABJX0\r\n"
                                                     "\n  FF00001234 \t Many lives\r\n"
                                                     "SCRA-BJX0123 too long, with AAAA-AAAA in its name\n"
                                                     "AAAA-AAAA\t\r\n"
                                                     "FF0002:0001\t" +
                                                         long_name + "\nBBBB-BBBB last");
    start_journal();
    run_frames(1);
    EXPECT_EQ(work_ram_long(JOURNAL_FRAMES), 1u); // None is enabled.
    rom_close();
    // Closing the game writes the list back in one form: code, tab, name, newline. The tab stays
    // when there is no name, and a name is cut to 239 characters.
    EXPECT_EQ(read_text(file), "SCRA-BJX0\t\nFF0000:1234\tMany lives\nAAAA-AAAA\t\nFF0002:0001\t" +
                                   long_name.substr(0, 239) + "\nBBBB-BBBB\tlast\n");
    EXPECT_TRUE(cheat_codes().empty());
}

TEST(CheatCodes, TheOldFileStaysWithoutCodesOrRoomOnTheDisk) {
    const Path file = write_scratch_file("game.pat", "AAAA-AAAA old");
    start_journal();
    // An empty list is not written, and the save reports false, so the old file outlives it.
    cheat_set_codes({});
    EXPECT_FALSE(cheat_save_code_file());
    cheat_set_codes({{"BBBB-BBBB", "a longer name"}});
    with_full_disk([] { EXPECT_FALSE(cheat_save_code_file()); });
    EXPECT_EQ(read_text(file), "AAAA-AAAA old");
}

TEST(CheatCodes, AnyFileGivesNoMoreThanTheLimit) {
    start_journal();
    // Noise of this size can contain many lines that pass for codes. The limit of 256 holds for
    // the file and equally for a list set directly, as the 300 codes below show.
    write_scratch_file("game.pat", noise(3000000, 1));
    EXPECT_TRUE(cheat_load_code_file());
    EXPECT_EQ(cheat_codes().size(), 256u);
    cheat_set_codes(std::vector<CheatCode>(300, {"FF0000:0000"}));
    EXPECT_EQ(cheat_codes().size(), 256u);
}

TEST(CheatCodes, ARunningGameSeesThemUntilTheyAreSwitchedOff) {
    Bytes image = idle_cartridge(0x10000);
    // The loop copies the ROM word at 0x9C76 to work RAM over and over, so work RAM shows what the
    // CPU reads there and not merely what the image holds.
    put_long(image, 0x200, 0x31F90000); // move.w 0x9C76,0xFF8000
    put_long(image, 0x204, 0x9C768000);
    put_long(image, 0x208, 0x60F60000); // bra.s 0x200
    put_long(image, 0x9C76, 0x11110000);
    start_journal();
    start_game_image(image);

    // The first code patches ROM and the others work RAM. An odd address is rounded down, so
    // 0xFFFFFF writes the word at 0xFFFFFE. The disabled code and the one that cannot be decoded
    // must have no effect and must not stop the rest.
    cheat_set_codes({{"SCRA-BJX0", "", true},
                     {"FF0010:00AA", "", true},
                     {"FFFFFF:BEEF", "", true},
                     {"FF0020:00BB", "", false},
                     {"nonsense!", "", true}});
    run_frames(1);
    // Overwriting the word shows that a work RAM code is applied again with each frame, not just
    // once when it is set.
    md_bus_write_word(0xFF0010, 0);
    run_frames(1);
    EXPECT_EQ(work_ram_word(0xFF8000), 0x5478);
    EXPECT_EQ(work_ram_word(0xFF0010), 0x00AA);
    EXPECT_EQ(work_ram_word(0xFFFFFE), 0xBEEF);
    EXPECT_EQ(work_ram_word(0xFF0020), 0);

    // Two codes patch the same ROM word. Switching both off must bring back the cartridge's own
    // 0x1111, and not 0x2222, which the second code found there when it was applied.
    cheat_set_codes({{"009C76:2222", "", true}, {"SCRA-BJX0", "", true}});
    run_frames(1);
    cheat_set_codes({});
    run_frames(1);
    EXPECT_EQ(work_ram_word(0xFF8000), 0x1111);
}

} // namespace
