// What the menu offers in each state, and the language file behind its texts.
#include "base/text.h"
#include "common/console.h"
#include "common/host.h"
#include "common/osd.h"
#include "frontend/commands.h"
#include "frontend/language.h"
#include "platform/headless/window.h"
#include "support/app.h"
#include "support/folders.h"
#include "video/output.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Checks which items the menu holds as the program's state changes, and how a language file alters
// their texts. Each test starts the application, often with its own settings, then reads the menu
// by path with `menu_texts` or probes a range of command numbers, both ends included, for those
// that have an item. State that shapes the menu must be set before the menu is built, so settings
// and flags come ahead of `start_app` or `menu_build`.
std::vector<int> offered(int first, int last) {
    std::vector<int> commands;
    for (int command = first; command <= last; command++)
        if (find_menu_item(command)) commands.push_back(command);
    return commands;
}

TEST(Menu, WithoutAGame) {
    start_app();
    EXPECT_THAT(menu_texts({}), ElementsAre("&File", "&Graphics", "&CPU", "&Sound", "&Options", "&Help"));
    EXPECT_THAT(menu_texts({"&File"}),
                ElementsAre("&Open ROM\tCtrl+O", "&Boot CD\tCtrl+B", "Open and Record Input", "&Quit"));
    // Four items are visible, so six entries leave two for separators.
    EXPECT_EQ(headless_window.menu[0].items.size(), 6u) << "hidden items must take their separators along";
    EXPECT_THAT(menu_texts({"&CPU"}),
                ElementsAre("&Country", "&Hard Reset\tTAB", "&Perfect Synchro (slow)\tCtrl+S"));
    EXPECT_THAT(menu_texts({"&Sound", "&Volume"}),
                ElementsAre("&0%", "&25%", "&50%", "&75%", "&100%", "125%", "150%", "175%", "200%"));
    EXPECT_THAT(menu_texts({"&Help"}), ElementsAre("&English menu", "&About"));
}

TEST(Menu, WithAGame) {
    start_app_with_game();
    EXPECT_THAT(menu_texts({"&File"}),
                ElementsAre("&Open ROM\tCtrl+O", "&Close ROM\tCtrl+C", "&Boot CD\tCtrl+B", "&Game Genie",
                            "Cheats", "Load State...\tShift+F8", "Save State as...\tShift+F5",
                            "Quick &Load\tF8", "Quick &Save\tF5", "C&hange State\tF6-F7",
                            "Save SRAM\tCtrl+F5", "&ROM History", "Clear &History", "Rom &Info",
                            "Play Input Movie", "Record Input Movie", "&Quit"));
}

TEST(Menu, EachConsoleHasItsOwnItems) {
    start_app();
    // `started` refers to the console's own flag, so the loop can pretend that a console runs
    // without loading a game for it.
    const struct {
        bool& started;
        std::vector<int> layers, processors, logs, chips;
    } consoles[] = {
        {md_started, {40065, 40066, 40067}, {40111, 40112, 40120, 40121, 40122}, {40143, 40144}, {}},
        {scd_started,
         {40065, 40066, 40067},
         {40111, 40112, 40113, 40116, 40120, 40121, 40122, 40123, 40124, 40125},
         {40143, 40144},
         {40157, 40159}},
        {s32x_started,
         {40065, 40066, 40067},
         {40111, 40112, 40114, 40115, 40120, 40121, 40122, 40126, 40127, 40128},
         {40143, 40144},
         {40158}},
        {sms_started, {40065, 40067}, {}, {40145}, {40157, 40158, 40159}},
    };
    for (const auto& console : consoles) {
        console.started = true;
        // The flag alone changes nothing in a menu that already exists; it has to be built again.
        menu_build();
        EXPECT_EQ(offered(40065, 40067), console.layers);
        EXPECT_EQ(offered(40111, 40128), console.processors);
        EXPECT_EQ(offered(40143, 40146), console.logs);
        EXPECT_EQ(offered(40157, 40159), console.chips);
        // Cleared so that the next row does not see two consoles running.
        console.started = false;
    }
}

TEST(Menu, FullScreenOffersWhatItsResolutionHolds) {
    start_app("[Graphics]\nFull Screen=1");
    EXPECT_FALSE(headless_window.menu_bar);
    EXPECT_THAT(menu_texts({"&Graphics", "&Device"}), ElementsAre("DirectDraw", "Direct3D"));
    // The range holds 18 numbers: 1024x768 offers them all, 800x600 drops four, and 320x240 leaves
    // one. The menu is not rebuilt here by hand, so the new resolution must take effect by itself.
    const std::pair<Extent, size_t> cases[] = {{{800, 600}, 14}, {{1024, 768}, 18}, {{320, 240}, 1}};
    for (const auto& [size, modes] : cases) {
        video_set_resolution(size.width, size.height);
        EXPECT_EQ(offered(40070, 40087).size(), modes) << size.width;
    }
}

TEST(Menu, WithoutMmxItsModesAreNotOffered) {
    // Set before the start, since the menu is built during it. Modes 40076 to 40083 and 40087 then
    // drop out.
    cpu_has_mmx = false;
    start_app();
    EXPECT_THAT(offered(40070, 40087),
                ElementsAre(40070, 40071, 40072, 40073, 40074, 40075, 40084, 40085, 40086));
}

TEST(Menu, HistoryNamesConsoleAndFileUpToItsFirstGap) {
    // Entry 3 is missing, so the list ends there and entry 4 is not shown. Both kinds of slash end
    // a folder name, an ampersand is doubled because a single one marks a shortcut letter, and the
    // unknown type -7 gives dashes.
    start_app("[General]\nRom 0=C:\\Games\\Salt & Pepper.smd\nRom Type 0=3\nRom 1=/a/b.iso\nRom Type 1=11\n"
              "Rom 2=c\nRom Type 2=-7\nRom 4=/a/d.gg");
    EXPECT_THAT(menu_texts({"&File", "&ROM History"}),
                ElementsAre("1. [MD]\t- Salt && Pepper.smd", "2. [SCD]\t- b.iso", "3. [---]\t- c"));
    send_command(CMD_CLEAR_HISTORY);
    EXPECT_EQ(find_menu_item(CMD_RECENT_ROM_FIRST), nullptr);
}

TEST(Menu, ListsThePluginsThatHaveADialog) {
    start_app(text_fill("[Directories]\nPlugin=%s/Plugins", {build_dir().native()}));
    EXPECT_THAT(offered(44000, 44009), ElementsAre(44000, 44001, 44002));
    EXPECT_FALSE(menu_texts({"&Options", "Plugins"}).empty());

    // Capturing starts before the command, because the plugin's dialog writes its text to standard
    // error.
    testing::internal::CaptureStderr();
    send_command(44000);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("Vexa developers"));
}

TEST(Language, TranslatesMenusAndMessagesWhateverTheyHold) {
    // The literals are split after \xE7 because the "a" that follows is a hexadecimal digit and
    // would become part of the escape. The byte is ç in Latin-1, and the menu must show it as
    // proper text.
    write_scratch_file("language.dat", "[English]\r\n[Fran\xE7"
                                       "ais]\r\nMenu Language=Fran\xE7"
                                       "ais\r\nfile=&Fichier\r\nFrame skip set to %d=%n%d 100%% %s%x\r\n");
    start_app();
    EXPECT_THAT(menu_texts({"&Help"}), ElementsAre("Undefined language", "Français", "&About"));

    send_command(40251);
    // A text with an entry is replaced, and one without, such as Graphics, stays as it was.
    EXPECT_EQ(menu_texts({})[0], "&Fichier");
    EXPECT_EQ(menu_texts({})[1], "&Graphics");
    EXPECT_TRUE(find_menu_item(40251)->checked);
    send_command(40093);
    // Only %d and %% are filled in. The other marks stay as plain text, so a language file cannot
    // make the message reach for values that were not passed.
    EXPECT_EQ(osd_text, "%n3 100% %s%x");

    // The file has two languages, numbers 0 and 1. This command asks for one past the end, and the
    // choice falls back to the first.
    send_command(40252);
    EXPECT_EQ(language_index, 0);
}

} // namespace
