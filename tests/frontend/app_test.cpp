// Start-up, the main loop, the window's events, the answers to tools, and shutdown.
#include "frontend/app.h"

#include "base/ini.h"
#include "common/console.h"
#include "common/game.h"
#include "common/osd.h"
#include "frontend/commands.h"
#include "frontend/events.h"
#include "frontend/query.h"
#include "machine/bus.h"
#include "platform/clock.h"
#include "platform/headless/audio.h"
#include "platform/headless/display.h"
#include "platform/headless/input.h"
#include "platform/headless/prompts.h"
#include "platform/headless/window.h"
#include "platform/instance.h"
#include "support/app.h"
#include "support/console.h"
#include "support/folders.h"
#include "video/output.h"

#include <gmock/gmock.h>

namespace {

using enum WindowEventType;

// Handles the event at once, without a turn of the main loop, so a test can check its effect on
// the next line.
void send(WindowEventType type, Point position = {}) {
    headless_window.events.push_back({type, 0, position});
    ui_handle_events();
}

// Runs the whole program, whose window is closed in the third frame of a game.
struct AppMain : testing::Test {
    int frames = 0;
    std::string title_in_play;

    // The tests name their files without a folder, so the scratch folder has to be the current one
    // before app_main looks for the game and the settings.
    void SetUp() override {
        current_path(scratch_dir());
        setenv("XDG_RUNTIME_DIR", scratch_dir().c_str(), 1);
        write_counting_cartridge("my game.gen");
        // Runs as the input is about to be read, which is the only hold a test has while app_main
        // is running. The title is taken here because closing changes it, and without the close
        // event app_main would not return.
        headless_input.before_read = [this] {
            title_in_play = headless_window.title;
            if (++frames == 3) headless_window.events.push_back({CLOSE});
        };
    }
};

TEST_F(AppMain, PlaysTheGameOfTheCommandLineAndSavesTheSettings) {
    // The quotes hold the name together despite its space, and what follows the closing quote is
    // ignored.
    EXPECT_EQ(app_main("\"my game.gen\" and more"), 0);
    EXPECT_EQ(title_in_play, "Vexa+ - [Genesis: my game]");
    EXPECT_EQ(headless_window.title, "Vexa+ - [No rom]");
    EXPECT_TRUE(headless_window.full_screen);
    EXPECT_EQ(current_game, nullptr);
    // The name was given relative to the current folder but is kept in full, so that it still
    // leads to the game from another folder.
    EXPECT_EQ(ini_find(ini_load("vexa.ini"), "General", "Rom 0"), (scratch_dir() / "my game.gen").string());
    EXPECT_EQ(read_text("language.dat"), "[English]\nMenu Language=&English menu\n");
}

TEST(App, APauseEndsWithItsGame) {
    start_app_with_game();
    press_shortcut("Esc");
    ASSERT_TRUE(emu_paused);
    press_shortcut("Ctrl+C");
    EXPECT_FALSE(emu_paused);
}

TEST_F(AppMain, ASecondInstanceEndsAtOnceUnlessAllowed) {
    // The test holds the lock itself and so plays the first instance. The second reports success,
    // but runs no frame and writes no settings.
    ASSERT_TRUE(instance_lock("VEXA_MUTEX"));
    EXPECT_EQ(app_main("my game.gen"), 0);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(path_is_file("vexa.ini"));

    write_scratch_file("vexa.ini", "[General]\nMultiple Instances=1\n");
    // A name whose closing quote is missing runs to the end of the line.
    EXPECT_EQ(app_main("\"my game.gen"), 0);
    EXPECT_GE(frames, 3);
}

TEST_F(AppMain, WithoutAScreenTheSettingsAreLeftAlone) {
    headless_window.can_be_created = false;
    EXPECT_EQ(app_main("my game.gen"), 1);
    EXPECT_FALSE(path_is_file("vexa.ini"));
}

TEST_F(AppMain, AFailedDisplayEndsTheProgramButNotTheNextStart) {
    headless_display.has_textures = false;
    write_scratch_file("vexa.ini", "[Graphics]\nWindow Device=2\n");
    EXPECT_EQ(app_main("my game.gen"), 1);
    EXPECT_EQ(frames, 0);
    // The failed choice is replaced in the saved settings, or every later start would fail in the
    // same way. That is why settings are written here, unlike when there is no window.
    EXPECT_EQ(ini_find(ini_load("vexa.ini"), "Graphics", "Window Device"), "0");
}

// Whether there is a sound device, and so whether it or the clock sets the pace.
struct Pace : testing::TestWithParam<bool> {};

TEST_P(Pace, ASecondOfTheLoopIsSixtyFrames) {
    // Must be set before the start, which is when the program looks for its sound device.
    headless_audio.present = GetParam();
    start_app_with_game();
    const auto run_until = [](uint32_t milliseconds) {
        while (!clock_is_past(milliseconds))
            app_do_work();
    };
    // Lets the start-up pass uncounted. The count then covers the 1000 milliseconds from 100 to
    // 1100, with one frame of tolerance for where the ends fall.
    run_until(100);
    int frames = 0;
    headless_input.before_read = [&] { frames++; };
    run_until(1100);
    EXPECT_NEAR(frames, 60, 1);
}

INSTANTIATE_TEST_SUITE_P(App, Pace, testing::Bool());

TEST(App, SleepsWhileNothingRuns) {
    start_app_with_game("[General]\nIntro Style=8");
    // Gives the time that one turn of the loop takes by the program's clock, and checks that even
    // an idle turn presents the picture once.
    const auto turn_length = [] {
        const uint32_t start = clock_milliseconds();
        const int presents = headless_display.presents;
        app_do_work();
        EXPECT_EQ(headless_display.presents, presents + 1);
        return clock_milliseconds() - start;
    };
    press_shortcut("Esc");
    EXPECT_EQ(turn_length(), 250u);
    EXPECT_EQ(work_ram_long(0), 0u);
    // A paused game still holds the screen saver back; only closing the game, below, lets it come.
    EXPECT_TRUE(headless_window.screen_saver_inhibited);

    press_shortcut("Ctrl+C");
    EXPECT_EQ(turn_length(), 200u);
    EXPECT_FALSE(headless_window.screen_saver_inhibited);
}

TEST(App, AutoPauseResumesOnlyWhatItPaused) {
    start_app_with_game();
    // Auto pause is still off here, so losing the focus must not stop the game.
    send(DEACTIVATED);
    EXPECT_TRUE(app_is_playing());

    auto_pause = 1;
    send(DEACTIVATED);
    EXPECT_TRUE(emu_paused);
    send(ACTIVATED);
    EXPECT_TRUE(app_is_playing());

    // This pause is the player's own. Losing and regaining the focus must not end it, though auto
    // pause is on.
    press_shortcut("Esc");
    send(DEACTIVATED);
    send(ACTIVATED);
    EXPECT_TRUE(emu_paused);
}

TEST(App, FullScreenReturnsAfterAChooserAndAfterMinimising) {
    start_app_with_game("[Graphics]\nFull Screen=1\n[General]\nAuto Pause=1");
    // The file chooser needs the window out of full screen, and the window's next activation
    // brings full screen back.
    press_shortcut("Ctrl+O");
    EXPECT_FALSE(headless_window.full_screen);
    send(ACTIVATED);
    EXPECT_TRUE(headless_window.full_screen);

    send(MINIMIZED);
    EXPECT_FALSE(headless_window.full_screen);
    send(ACTIVATED);
    EXPECT_TRUE(headless_window.full_screen);
    EXPECT_TRUE(app_is_playing());
}

TEST(App, TheMenuPopsUpOnlyWhereThereIsNoBar) {
    start_app();
    send(RIGHT_CLICK, {1, 2});
    press_shortcut("Ctrl+M");
    EXPECT_FALSE(headless_window.menu_bar);
    // Of the three clicks, the first finds the menu bar and opens nothing. This one comes after
    // Ctrl+M has hidden the bar, so the menu opens at the click. The last comes in full screen,
    // where the menu opens at 20, 20 wherever the click was.
    send(RIGHT_CLICK, {3, 4});
    press_shortcut("Ctrl+M");
    press_shortcut("Alt+Enter");
    send(RIGHT_CLICK, {5, 6});
    EXPECT_THAT(headless_window.popups, testing::ElementsAre(Point{3, 4}, Point{20, 20}));
}

TEST(App, TheWindowReturnsToWhereItWasMoved) {
    start_app();
    send(MOVED, {70, 90});
    press_shortcut("Alt+Enter");
    // A move reported in full screen must not replace the remembered place of the window.
    send(MOVED, {0, 0});
    press_shortcut("Alt+Enter");
    EXPECT_EQ(headless_window.position, (Point{70, 90}));
}

TEST(App, NetplayRefusesClosingAndDisturbingCommands) {
    start_app();
    netplay_dialog_open = true;
    send(CLOSE);
    press_shortcut("Ctrl+O");
    EXPECT_TRUE(app_running);
    // One message for each refusal, the close and the file chooser; the chooser itself was never
    // asked for.
    EXPECT_EQ(headless_prompts.messages.size(), 2u);
    EXPECT_TRUE(headless_prompts.requests.empty());

    netplay_dialog_open = false;
    send_command(CMD_QUIT);
    EXPECT_FALSE(app_running);
}

TEST(App, TellsToolsWhereMemoryLies) {
    start_app_with_game();
    // An answer is a plain integer, which for some questions is an address in this process: here
    // that of the title, and below that of the main 68000's RAM.
    EXPECT_STREQ(reinterpret_cast<const char*>(ui_answer_query(0, 1)), "Vexa+ - [Genesis: game]");
    EXPECT_EQ(ui_answer_query(1, 0), reinterpret_cast<intptr_t>(md_ram.data()));
    // Group, item and expected answer. Questions outside the known groups and items, negative ones
    // included, get -1.
    const int64_t cases[][3] = {{0, 3, 0x9003D}, {1, 1, 65536}, {2, 1, 8192}, {3, 2, 0x8000}, {4, 1, 1},
                                {4, 3, -1},      {5, 0, -1},    {0, 4, -1},   {-1, 0, -1}};
    for (const auto& [group, item, answer] : cases)
        EXPECT_EQ(ui_answer_query(group, item), answer) << group << " " << item;
    EXPECT_EQ(osd_text, "Communicating ...");
}

} // namespace
