// The Game Genie dialog, the cheat editor and the RAM search, from their widgets to the console's memory.
#include "driver.h"

#include "common/folders.h"
#include "frontend/commands.h"
#include "machine/bus.h"
#include "machine/loader/loader.h"
#include "savedata/cheat_codes.h"
#include "support/console.h"
#include "support/folders.h"

#include <QListWidget>

namespace {

// The two words make the long at 0xFF0100 read 0x12340709, the starting value that the tests below
// compare with. The cartridge idles, so changes there come from the dialogs.
class CheatDialogs : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(rom_load_by_name(write_scratch_file("game.gen", idle_cartridge())));
        md_bus_write_word(0xFF0100, 0x1234);
        md_bus_write_word(0xFF0102, 0x0709);
    }

    static QListWidget& list() { return nth_widget<QListWidget>(); }

    static void add_code(const QString& code, const QString& name = {}) {
        field<QLineEdit>("Code:").setText(code);
        field<QLineEdit>("Name:").setText(name);
        click("Add code");
    }
};

// Selecting a row is what makes its code active. The first code is highlighted and writes BEEF;
// the second is listed but not selected, so 0x0709 must not become 0x0001. The three refused texts
// add no row.
TEST_F(CheatDialogs, HighlightedCodesTakeEffectAfterOk) {
    with_dialog(CMD_GAME_GENIE, [] {
        add_code("ff0100:beef", "Lives");
        for (const char* refused : {"FF0100:BEE", "SCRA BJX0", ""})
            add_code(refused);
        add_code("FF0102:0001");
        ASSERT_EQ(list().count(), 2);
        EXPECT_EQ(list().item(0)->text(), "FF0100:BEEF         Lives");
        EXPECT_EQ(field<QLineEdit>("Code:").text(), "");
        list().item(0)->setSelected(true);
        click("OK");
    });
    // Codes are applied as the game runs, so a frame has to pass before memory shows them.
    run_frames(1);
    EXPECT_EQ(work_ram_long(0xFF0100), 0xBEEF0709);
}

// The check at the head of the loop runs again after the Cancel round and proves that nothing was
// changed. Active codes open already selected, so removing the selection takes the first and
// third. The rest are then selected and deactivated, which leaves the second and fourth inactive.
TEST_F(CheatDialogs, CodesAreRemovedAndDisabledOnlyByOk) {
    const std::vector<CheatCode> codes = {
        {"AAAA-AAAA", "1", true}, {"BBBB-BBBB", "2"}, {"CCCC-CCCC", "3", true}, {"DDDD-DDDD", "4"}};
    cheat_set_codes(codes);
    for (const char* last : {"Cancel", "OK"}) {
        EXPECT_EQ(cheat_codes(), codes);
        with_dialog(CMD_GAME_GENIE, [&] {
            click("Remove selected codes");
            list().selectAll();
            click("Desactive all codes");
            click(last);
        });
    }
    EXPECT_EQ(cheat_codes(), (std::vector{codes[1], codes[3]}));
}

// The table holds 256 codes. With 255 present, the first addition fills it and the second is
// refused. Removing one makes room again, and the new code goes to the end.
TEST_F(CheatDialogs, TheListHoldsNoMoreThanTheTable) {
    cheat_set_codes(std::vector<CheatCode>(255, {"AAAA-AAAA"}));
    with_dialog(CMD_GAME_GENIE, [] {
        add_code("BBBB-BBBB");
        add_code("CCCC-CCCC");
        EXPECT_EQ(list().count(), 256);
        list().item(0)->setSelected(true);
        click("Remove selected codes");
        add_code("DDDD-DDDD");
        click("OK");
    });
    ASSERT_EQ(cheat_codes().size(), 256u);
    EXPECT_EQ(cheat_codes().back().text, "DDDD-DDDD");
}

TEST_F(CheatDialogs, TheEditorsValuesReachTheGameOnlyByOk) {
    ui_run_command(CMD_EDIT_CHEATS); // Nothing opens without a table.
    // Table addresses lie 0x2000 above the offset in work RAM, so 0x2100 is 0xFF0100. Gold is
    // therefore 0x1234, Hand is 7, a Sword, and Bag is 9, which the Items table doesn't name.
    write_scratch_file("Cheats/game.cht", "VALUE 0x2100 word Gold\n"
                                          "VALUE 0x2102 USE_TABLE Items Hand\n"
                                          "VALUE 0x2103 USE_TABLE Items Bag\n"
                                          "TABLE byte Items { Stick = 5, Sword = 7 }\n");
    for (const char* last : {"Cancel", "OK"}) {
        EXPECT_EQ(work_ram_long(0xFF0100), 0x12340709u);
        with_dialog(CMD_EDIT_CHEATS, [&] {
            QComboBox& value = field<QComboBox>("Value:");
            // No row is chosen yet, so this Save must change nothing.
            click("Save");
            list().setCurrentRow(0);
            EXPECT_EQ(value.currentText(), "4660");
            click("Show hexadecimal");
            EXPECT_EQ(value.currentText(), "0x00001234");
            // The number at the start counts and the words after it are ignored: 513 is 0x0201,
            // the upper half of the final value.
            value.setEditText("513 coins");
            click("Save");

            list().setCurrentRow(1);
            EXPECT_EQ(value.currentText(), "Sword");
            choose(value, "Stick");
            click("Save");
            list().setCurrentRow(2);
            // With no name for 9 the box has no selection, and saving it must leave the 9 in
            // place.
            EXPECT_EQ(value.currentIndex(), -1);
            click("Save");
            click(last);
        });
    }
    EXPECT_EQ(work_ram_long(0xFF0100), 0x02010509u);
}

TEST_F(CheatDialogs, AFoundValueIsChangedOnlyByOk) {
    for (const char* last : {"Cancel", "OK"}) {
        EXPECT_EQ(work_ram_long(0xFF0100), 0x12340709u);
        with_dialog(CMD_SEARCH_RAM, [&] {
            QLineEdit& value = field<QLineEdit>("Value");
            // The second search has no valid number and must keep the result of the first.
            for (const char* text : {"0x1234", "no number"}) {
                value.setText(text);
                click("Search");
            }
            ASSERT_EQ(list().count(), 1);
            EXPECT_EQ(list().item(0)->text(), "0x00002100 (8448)");

            // Read as a byte, the same address gives the high half of 0x1234, which is 0x12 or 18.
            // Writing 255 there changes that byte alone and gives 0xFF34.
            choose(field<QComboBox>("Type"), "byte");
            list().setCurrentRow(0);
            EXPECT_EQ(value.text(), "18");
            value.setText("255");
            click("Change");
            click(last);
        });
    }
    EXPECT_EQ(work_ram_long(0xFF0100), 0xFF340709);
}

TEST_F(CheatDialogs, ResultsAreSavedUnderTheGamesName) {
    // A second match in the last word of work RAM checks the far end: 0xFFFE plus 0x2000 is listed
    // as 0x11FFE.
    md_bus_write_word(0xFFFFFE, 0x1234);
    with_dialog(CMD_SEARCH_RAM, [] {
        field<QLineEdit>("Value").setText("4660");
        click("Search");
        // The first step opens the file dialog from inside the search, and the second accepts the
        // name it suggests, which comes from game.gen.
        with_dialog([] { click("Save results"); }, [] { click("Save"); });
        click("Cancel");
    });
    EXPECT_EQ(read_text(program_dir / "game.txt"), "0x00002100\n0x00011FFE\n");
}

} // namespace
