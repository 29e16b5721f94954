// Commands, sent by their numbers and their keys as a script or a player would.
#include "common/console.h"
#include "common/game.h"
#include "common/osd.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "machine/loader/loader.h"
#include "machine/region.h"
#include "machine/z80_bus.h"
#include "platform/headless/audio.h"
#include "platform/headless/prompts.h"
#include "platform/headless/window.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "support/app.h"
#include "support/console.h"
#include "support/folders.h"
#include "vdp/vdp.h"
#include "video/output.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using testing::ElementsAre;

// Each command is sent twice, so a row leaves its setting as it found it and the rows don't affect
// each other. The checked column is the mark after the first sending, hence the opposite of the
// start: Vertical Sync begins off and gives true, Sprite Limit begins on and gives false.
TEST(Commands, TogglesReportAndCheckTheirNewState) {
    start_app();
    const struct {
        int command;
        bool checked;
        const char* first;
        const char* second;
    } cases[] = {
        {40050, true, "Vertical Sync Enabled", "Vertical Sync Disabled"},
        {40055, true, "Stretched mode", "Correct ratio mode"},
        {40062, false, "Sprite Limit Disabled", "Sprite Limit Enabled"},
        {40116, true, "SegaCD perfect synchro mode (slower)", "SegaCD normal mode"},
        {40140, false, "Sound Disabled", "Sound Enabled"},
        {40141, false, "Mono sound", "Stereo sound"},
        {40149, true, "High Quality YM2612 emulation", "Normal YM2612 emulation"},
        {40150, true, "Enable YM2612 SSG-EG envelope", "Disable YM2612 SSG-EG envelope"},
        {40151, true, "Echo enabled", "Echo disabled"},
        {40152, true, "Low-pass filter enabled", "Low-pass filter disabled"},
        {40153, false, "Z80 Disabled", "Z80 Enabled"},
        {40154, false, "YM2612 Disabled", "YM2612 Enabled"},
        {40155, false, "PSG Disabled", "PSG Enabled"},
        {40156, false, "DAC Disabled", "DAC Enabled"},
        {40157, false, "PCM Sound Disabled", "PCM Sound Enabled"},
        {40158, false, "PWM Sound Disabled", "PWM Sound Enabled"},
        {40159, false, "CD Audio Sound Disabled", "CD Audio Enabled"},
    };
    for (const auto& [command, checked, first, second] : cases) {
        send_command(command);
        EXPECT_EQ(osd_text, first);
        EXPECT_EQ(find_menu_item(command)->checked, checked) << command;
        send_command(command);
        EXPECT_EQ(osd_text, second);
        EXPECT_NE(find_menu_item(command)->checked, checked) << command;
    }
}

// The rows share one running program and their order matters, because each row first expects its
// unchecked item to hold the mark. Slot 7 takes the mark from 41000, and the next row then takes
// it from 41007. The SRAM cart rows chain in the same way through 40210.
TEST(Commands, ChoicesMoveTheirCheckMark) {
    start_app_with_game();
    // The file makes slot 7 read as occupied, while slot 3 has no file and reads as empty.
    write_scratch_file("Save/game.sv7", "a state");
    const struct {
        int command, unchecked;
        const char* message;
    } cases[] = {
        {41007, 41000, "SLOT 7 [OCCUPIED]"},
        {41003, 41007, "SLOT 3 [EMPTY]"},
        {40087, 40070, "Render: HQ3X"},
        {40102, 40100, "Render: HQ3X"},
        {40106, 40104, "D3D Filter: FLAT CUBIC"},
        {40098, 40059, "Frame skip set to 8"},
        {43002, 43001, "Screen resolution: 800x600"},
        {40134, 40130, "Japan system (50 FPS)"},
        {40162, 40161, "Sound rate set to 44100"},
        {40173, 40169, "Sound Volume: 200"},
        {40210, 40214, "SegaCD SRAM cart removed"},
        {40212, 40210, "SegaCD SRAM cart plugged (16 Kb)"},
    };
    for (const auto& [command, unchecked, message] : cases) {
        EXPECT_TRUE(find_menu_item(unchecked)->checked) << command;
        send_command(command);
        EXPECT_EQ(osd_text, message);
        EXPECT_TRUE(find_menu_item(command)->checked) << command;
        EXPECT_FALSE(find_menu_item(unchecked)->checked) << command;
    }
    // The rate must have reached the audio output too, not just the menu and the message.
    EXPECT_EQ(headless_audio.rate, 44100);
}

// Each row sends a command to set the starting choice, presses the key and names the item that
// must then be checked. Frame skip and render modes stop at their ends, as with F4 at 40098 or F11
// at 40070, while state slots wrap: F6 at 41000 goes to 41009 and F7 at 41009 goes back to 41000.
TEST(Commands, SteppingKeysStopOrWrapAtTheirEnds) {
    start_app_with_game();
    const struct {
        int from;
        const char* key;
        int to;
    } cases[] = {
        {40059, "F4", 40091},  {40059, "F3", 40090},  {40098, "F4", 40098},  {40090, "F3", 40090},
        {40094, "F2", 40059},  {41000, "F6", 41009},  {41009, "F7", 41000},  {41000, "Shift+5", 41005},
        {40070, "F11", 40070}, {40078, "F12", 40079}, {40079, "F12", 40079}, {40084, "F11", 40083},
    };
    for (const auto& [from, key, to] : cases) {
        send_command(from);
        press_shortcut(key);
        EXPECT_TRUE(find_menu_item(to)->checked) << from << " " << key;
    }
    EXPECT_EQ(headless_window.size, (Extent{640, 480}));
}

// The cartridge counts in the first long of work RAM, so the counter tells how much of the program
// has run. While the game isn't paused, Enter must leave it at 0.
TEST(Commands, EnterRunsOneFrameOnlyWhilePaused) {
    start_app_with_game();
    press_shortcut("Enter");
    EXPECT_EQ(work_ram_long(0), 0u);

    press_shortcut("Esc");
    EXPECT_EQ(find_menu_item(CMD_PAUSE)->text, "Resume Emulation\tESC");
    // One frame is 262 * 488 = 127,856 cycles, which gives about 3364 rounds. The margin of 5 is
    // far smaller than a second frame would add.
    press_shortcut("Enter");
    // 262 lines of 488 cycles, at 38 for each round of the cartridge's loop.
    EXPECT_NEAR(work_ram_long(0), 262 * 488 / 38, 5);
}

// Each key is queued ahead of the command and is handled before it. The first key therefore comes
// while no debugger is shown and is dropped. The second finds the view that 40120 opened, before
// 40121 changes it.
TEST(Commands, KeysReachTheDebuggerOnlyWhileItIsShown) {
    constexpr WindowEvent HUNDRED_STEPS = {WindowEventType::KEY_DOWN, 0x16};
    start_app_with_game();
    headless_window.events.push_back(HUNDRED_STEPS);
    send_command(40120);
    EXPECT_EQ(work_ram_long(0), 0u);
    headless_window.events.push_back(HUNDRED_STEPS);
    send_command(40121);
    // The cartridge's loop takes two steps for each count, so a hundred steps leave 50.
    EXPECT_EQ(work_ram_long(0), 50u);
}

// Sending the command of the view that is already shown closes the debugger. While a view is open
// the menu has no item for the next frame, so the lookup returns null.
TEST(Commands, TheDebuggerIsLeftByItsOwnViewOrByEsc) {
    start_app_with_game();
    send_command(40121);
    EXPECT_EQ(debug_mode, 2);
    EXPECT_EQ(find_menu_item(CMD_NEXT_FRAME), nullptr);
    send_command(40121);
    EXPECT_EQ(debug_mode, 0);

    // The game is paused before the debugger opens. The second Esc must leave the debugger and let
    // the game run, not fall back into the earlier pause.
    press_shortcut("Esc");
    send_command(40120);
    press_shortcut("Esc");
    EXPECT_TRUE(app_is_playing());
}

// The last column says whether the pause outlives the command. Pause and message are set afresh
// for every row, since an earlier reset may have ended the one and filled the other. The last two
// commands must neither report anything nor end the pause.
TEST(Commands, ResetsEndThePauseExceptTheZ80s) {
    start_app_with_game();
    const std::tuple<int, const char*, bool> cases[] = {{40110, "Genesis reset", false},
                                                        {40111, "68000 CPU reseted", false},
                                                        {40112, "CPU Z80 reseted", true},
                                                        {40113, "", true},
                                                        {40114, "", true}};
    for (const auto& [command, message, stays_paused] : cases) {
        emu_paused = true;
        osd_text.clear();
        send_command(command);
        EXPECT_EQ(osd_text, message);
        EXPECT_EQ(emu_paused, stays_paused) << command;
    }
}

// The PSG is written to and its registers copied before the country changes. A change of timing
// that also set the chip up afresh would lose that write and fail the comparison.
TEST(Commands, CountryChangesTimingAndTitleAndKeepsTheSoundChips) {
    start_app_with_game();
    psg_write(0x93);
    const PsgRegisters registers = psg_save_registers();
    send_command(40133);
    EXPECT_EQ(vdp_lines_per_frame, 312);
    EXPECT_EQ(headless_window.title, "Vexa+ - [MD: game]");
    EXPECT_EQ(psg_save_registers(), registers);

    send_command(40130);
    EXPECT_EQ(osd_text, "USA system (60 FPS)");
    EXPECT_EQ(vdp_lines_per_frame, 262);

    // The message shows how the numbers read: 2 is EUR, 0 is USA and 1 is JAP. The menu is rebuilt
    // to match, so item 40135 now carries the text of the first country in the order.
    send_command(40137);
    EXPECT_THAT(country_order, ElementsAre(2, 0, 1));
    EXPECT_EQ(osd_text, "Country detection order : EUR USA JAP");
    EXPECT_EQ(find_menu_item(40135)->text, "&Europe (PAL)");
}

// Sound, PSG and Z80 all start switched off or depend on the sound command. With no audio device
// the command must change none of them and show no message; once a device is present, the same
// command turns on all three.
TEST(Commands, SoundComesOnWithTheZ80OrNotAtAll) {
    start_app("[Sound]\nState=0\nZ80 State=0");
    headless_audio.present = false;
    send_command(CMD_SOUND);
    // The & binds tighter than ||, so the Z80's enabled bit is tested by itself as the last of the
    // three conditions.
    EXPECT_FALSE(sound_enabled || psg_enabled || z80_state & Z80_STATE_ENABLED);
    EXPECT_EQ(osd_text, "");

    headless_audio.present = true;
    send_command(CMD_SOUND);
    EXPECT_TRUE(sound_enabled && sound_playing && psg_enabled && z80_state & Z80_STATE_ENABLED);
}

// Each log command starts its log on the first sending and ends it on the second, with one frame
// run between them. The Dump folder isn't made by the test, so the files can exist only if the
// commands created it.
TEST(Commands, SoundLogsCreateTheirFolder) {
    start_app_with_game();
    // The first pair is spelled out because it fixes the element type of the list; the braces
    // after it are converted to that type.
    for (const auto& [command, file] :
         {std::pair{40142, "game_000.wav"}, {40143, "game_000.gym"}, {40144, "game_000.qdl"}}) {
        send_command(command);
        EXPECT_THAT(find_menu_item(command)->text, testing::StartsWith("Stop"));
        run_frames(1);
        send_command(command);
        EXPECT_TRUE(path_is_file(scratch_dir() / "Dump" / file)) << file;
    }
}

TEST(Commands, AMasterSystemGameHasItsOwnLogAndBatteryRamAndNoSingleFrames) {
    start_app();
    ASSERT_TRUE(rom_load_by_name(write_scratch_file("small.sms", Bytes(0x8000))));
    // The GYM command must do nothing for this console. If it had opened a log, small_000.gym
    // would be found below.
    send_command(CMD_GYM_LOG);
    send_command(CMD_VGM_LOG);
    EXPECT_EQ(find_menu_item(CMD_VGM_LOG)->text, "Stop VGM Log");
    send_command(CMD_VGM_LOG);
    EXPECT_TRUE(path_is_file(scratch_dir() / "Dump/small_000.vgm"));
    EXPECT_FALSE(path_is_file(scratch_dir() / "Dump/small_000.gym"));

    sram_buffer[0] = 1;
    press_shortcut("Ctrl+F5");
    EXPECT_TRUE(path_is_file(scratch_dir() / "RAM/small.srm"));

    // From here on a rendered frame fails the test. Esc pauses and Enter, which would step a Mega
    // Drive game by one frame, must render nothing; Tab still resets.
    frame_render_fn = [] { ADD_FAILURE(); };
    press_shortcut("Esc");
    press_shortcut("Enter");
    press_shortcut("Tab");
    EXPECT_EQ(osd_text, "Master System reset");
}

// One answer is queued, so the first dialog opens the game and the second counts as cancelled. The
// stored filter 99 is out of range and the first request starts at 0. The second must start from
// the filter and folder of the game just chosen.
TEST(Commands, TheOpenDialogRemembersItsFilterAndFolder) {
    start_app("[General]\nFile Type Index=99");
    const Path game = write_counting_cartridge("games/one.bin");
    headless_prompts.answers = {{game, 1}};
    press_shortcut("Ctrl+O");
    EXPECT_EQ(rom_name, "one");
    EXPECT_TRUE(full_screen);

    press_shortcut("Ctrl+O");
    EXPECT_TRUE(md_started) << "cancelling must not close the game";
    const auto& requests = headless_prompts.requests;
    EXPECT_EQ(requests.at(0).filter_index, 0);
    EXPECT_EQ(requests.at(1).filter_index, 1);
    EXPECT_EQ(requests.at(1).folder, game.parent_path());

    press_shortcut("Ctrl+2");
    EXPECT_TRUE(md_started) << "nor must an empty entry of the history";
    // The game is closed first, so that Ctrl+1 has to load it again from the history.
    press_shortcut("Ctrl+C");
    EXPECT_FALSE(md_started);
    press_shortcut("Ctrl+1");
    EXPECT_TRUE(md_started);
}

TEST(Commands, TheManualIsStartedWithoutAShell) {
    const Path manual = write_scratch_file("my $(manual) x", "#!/bin/sh\ntouch \"${0%/*}/$1\"\n");
    permissions(manual, std::filesystem::perms::owner_all);
    start_app("[Files]\nVexa Manual=.\\my $(manual) x");
    send_command(find_menu_item(40237)->command);
    const Path page = scratch_dir() / "helpfaq.html";
    // The script runs as a separate process, so its file may appear late. The loop looks every 10
    // ms, up to 3000 times, about 30 seconds at the longest.
    for (int i = 0; i < 3000 && !path_is_file(page); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(path_is_file(page));
}

// Every number in the ranges is run twice, first with a game loaded and then without. The test
// passes if nothing crashes and no message box was asked for.
TEST(Commands, EveryNumberIsSafeWithAndWithoutAGame) {
    start_app_with_game();
    const std::pair<int, int> ranges[] = {{40000, 40302}, {41000, 41010}, {42000, 42009}, {43000, 43010},
                                          {44000, 44001}, {45000, 45001}, {46000, 46001}, {-1, 1}};
    for (const bool with_game : {true, false})
        for (const auto& [first, last] : ranges)
            for (int command = first; command <= last; command++) {
                if (with_game && command == CMD_HELP) continue; // It would start the help viewer.
                // A command may itself close or open a game, so the wanted condition is restored
                // before each number. Reopening goes through the newest history entry, which is
                // why the command that clears the history is left out below.
                if (with_game != game_running())
                    ui_run_command(with_game ? CMD_RECENT_ROM_FIRST : CMD_CLOSE_ROM);
                if (command != CMD_CLEAR_HISTORY && command != CMD_NETPLAY) ui_run_command(command);
            }
    EXPECT_THAT(headless_prompts.messages, testing::IsEmpty());
}

} // namespace
