// The settings file: its layout, its defaults, odd values, and the files with one game's keys.
#include "frontend/config.h"

#include "base/ini.h"
#include "base/text.h"
#include "common/folders.h"
#include "common/osd.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "frontend/input.h"
#include "machine/loader/loader.h"
#include "platform/headless/audio.h"
#include "platform/headless/prompts.h"
#include "platform/headless/window.h"
#include "support/app.h"
#include "support/folders.h"
#include "vdp/colors.h"
#include "video/pacing.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Saves the current settings and returns the text. The file stays behind as saved.ini, which the
// key test reads once more, and the next call overwrites it.
std::string saved_text() {
    const Path path = scratch_dir() / "saved.ini";
    EXPECT_TRUE(config_save(path));
    return read_text(path);
}

// Loads settings into the program that is already running, unlike the text given to start_app,
// which is there from the start.
void load_text(std::string_view text) {
    config_load(write_scratch_file("other.ini", text));
}

// The head of the file is compared exactly, the rest by pieces that must follow one another.
TEST(Config, WritesItsSectionsInOrder) {
    start_app();
    const std::string text = saved_text();
    EXPECT_THAT(text, testing::StartsWith("; Vexa configuration file\n\n; configuration file information\n"
                                          "[Application]\nName=Vexa+\nVersion=0.0.9.61\n\n; general options\n"
                                          "[General]\nFile Type Index=1\nState Number=0\nLanguage=0\n"
                                          "Window X=480\nWindow Y=392\nIntro Style=4\nIntro Color=16777215\n"
                                          "Compress Save States=1\n"));
    size_t position = 0;
    for (const char* piece : {
             "Show Menu=1\nRom 0=\nRom Type 0=0\nRom 1=\n",
             "\n\n; vexa directories\n[Directories]\nRoms=.\\Roms\\\n",
             "\n\n; vexa files\n[Files]\nGenesis Bios=.\\Genesis_OS_ROM.bin\n",
             "\n\n; interface options\n[Interface]\n",
             "\n\n; graphics options\n[Graphics]\n",
             "Frame Skip=-1\nFast Blur=0\nFull Screen Device=1\n",
             "Draw Sprite Pixel=1\n\n; sound options\n[Sound]\nState=1\nRate=22050\n",
             "\n\n; CPU\n[CPU]\nCountry=-1\n",
             "\n\n[System]\nCD Drive=0\nRam Cart Size=3\n\n[Master System]\n",
             "\n\n; vexa keys configuration\n[Input]\n; joystick 1\nP1.Type=0\nP1.Up=200\nP1.Down=208\n",
             "P1.Left=203\nP1.Right=205\nP1.Start=28\nP1.A=30\nP1.B=31\nP1.C=32\nP1.Mode=54\nP1.X=44\n",
             "P1.HotKey4=0\nP1.HotKey Buttons1=0\n",
             "P1.Turbo=0\n; joystick 2\nP2.Type=0\nP2.Up=21\n",
             "; joystick 1B\n",
             "P2D.Turbo=0\n",
         }) {
        // Each search starts at the previous hit, so a piece that stands earlier in the file than
        // its predecessor isn't found and gives npos.
        position = text.find(piece, position);
        ASSERT_NE(position, text.npos) << piece;
    }
}

// Changes one key at a time, so that two rows bound to the same global would show.
TEST(Config, EveryKeySurvivesOnItsOwn) {
    // Two languages are listed so that Language=1 is a valid choice; a number beyond the list
    // would be put back to 0.
    write_scratch_file("language.dat", "[English]\n[Deutsch]\n");
    start_app();
    // This text is the base of each round. One value in it is replaced, the result is loaded and
    // saved, and the saved file must equal the changed text byte for byte, so a second key that
    // moved along with the first would show.
    const std::string defaults = saved_text();
    for (const IniSection& section : ini_parse(defaults).sections) {
        for (const auto& [key, value] : section.entries) {
            if (section.name == "Application" || key.starts_with("Prefered")) continue;
            // Among the pads, P2B alone is tried.
            if (section.name == "Input" && !key.starts_with("P2B.")) continue;
            // The replacement has to be a value that loading accepts, or it would be mended and
            // the comparison would fail. A rate must be one that is offered, and a cart size may
            // be -1. For plain switches a 1 becomes 0 and a 0 becomes 1.
            const std::string other = key == "Rate"                                        ? "44100"
                                      : key == "Ram Cart Size"                             ? "-1"
                                      : key.starts_with("Full Screen R")                   ? "1024"
                                      : key.ends_with(" Font") || key.ends_with(" Device") ? "2"
                                      : value == "1" && key != "File Type Index"           ? "0"
                                                                                           : "1";
            std::string changed = defaults;
            // The newlines on both sides make the search match a whole line, so State=1 isn't
            // taken for the end of YM2612 State=1.
            const std::string line = text_fill("\n%s=%s\n", {key, value});
            changed.replace(changed.find(line), line.size(), text_fill("\n%s=%s\n", {key, other}));
            load_text(changed);
            const Ini written = ini_parse(saved_text());
            ASSERT_EQ(ini_find(written, section.name, key), other) << key;
            ASSERT_EQ(read_text(scratch_dir() / "saved.ini"), changed) << key;
        }
    }
}

// Each row gives section, key, stored value and the value that must be saved afterwards. Some bad
// values fall back to the default, such as a rate of 48000 to 22050. Others move to the nearest
// limit, such as a DAC precision of 25 to 20 and -3 to 0. The intro colour 4294967295 must pass
// unchanged, so it can't be held as a signed 32-bit number.
TEST(Config, OddValuesAreMended) {
    start_app();
    const char* cases[][4] = {
        {"General", "State Number", "10", "0"},
        {"General", "Language", "3", "0"},
        {"General", "Turbo Speed", "-5", "8"},
        {"General", "Window X", "2000000000", "480"},
        {"General", "Intro Color", "4294967295", "4294967295"},
        {"Graphics", "Full Screen Res X", "0", "640"},
        {"Graphics", "Render Windowed", "18", "1"},
        {"Graphics", "Window Device", "-1", "1"},
        {"Graphics", "Full Screen Device", "7", "1"},
        {"Graphics", "Direct3D Filter Window", "5", "0"},
        {"Graphics", "Frame Skip", "9", "-1"},
        {"Graphics", "Contrast", "2147483647", "100"},
        {"Sound", "Rate", "48000", "22050"},
        {"Sound", "Volume", "-1", "100"},
        {"Sound", "Echo", "2", "1"},
        {"Sound", "QDL DAC Precision", "25", "20"},
        {"Sound", "QDL DAC Precision", "-3", "0"},
        {"CPU", "Country", "4", "-1"},
        {"CPU", "Prefered Country 1", "1", "0"},
        {"CPU", "Prefered Country 3", "99", "2"},
        {"CPU", "Main SH2 Speed", "-1", "0"},
        {"System", "Ram Cart Size", "4", "3"},
        {"Input", "P2.Type", "255", "19"},
        {"Input", "P2B.Type", "255", "3"},
    };
    for (const auto& [section, key, stored, mended] : cases) {
        load_text(text_fill("[%s]\n%s=%s", {section, key, stored}));
        const Ini written = ini_parse(saved_text());
        EXPECT_EQ(ini_find(written, section, key), mended) << key;
    }
}

// Allow Idle=3 is read as a switch and becomes 1. When both Force keys are set, 555 wins and 565
// isn't written; 565 appears when it is set alone. With neither set, as in the default file, no
// Force line is written at all.
TEST(Config, SomeKeysAreReadButNotWritten) {
    start_app("[General]\nAllow Idle=3\n[Graphics]\nRed Max=7\nForce 555=1\nForce 565=1");
    EXPECT_EQ(allow_idle, 1);
    EXPECT_EQ(red_max, 7);
    EXPECT_THAT(saved_text(), HasSubstr("\nFast Blur=0\nForce 555=1\nFull Screen Device"));
    EXPECT_THAT(saved_text(), Not(testing::ContainsRegex("Idle|Priority|Max")));
    load_text("[Graphics]\nForce 565=1");
    EXPECT_THAT(saved_text(), HasSubstr("\nFast Blur=0\nForce 565=1\nFull Screen Device"));
}

// Turning sound on by command also turns on the Z80 and the PSG. At start-up sound is on by
// default, yet the switches stored for the single chips must hold.
TEST(Config, ChipSwitchesHoldAtStartUp) {
    start_app("[Sound]\nZ80 State=0\nPSG State=0");
    EXPECT_THAT(saved_text(), HasSubstr("Z80 State=0\nYM2612 State=1\nPSG State=0\n"));
}

// An empty entry means the program's folder, a relative one is joined to it with its backslashes
// and dots resolved, and an absolute one is kept. Saving writes back the text as it was entered,
// not the resolved path.
TEST(Config, FoldersAreResolvedButKeepTheirText) {
    start_app("[Directories]\nRoms=\nSaved States=a\\..\\b\nCheats=/else/where");
    // A name is appended before comparing because paths with and without a closing slash count as
    // different, although both lead to the same file.
    EXPECT_EQ(rom_dir / "x", scratch_dir() / "x");
    EXPECT_EQ(state_dir / "x", scratch_dir() / "b/x");
    EXPECT_EQ(sram_dir / "x", scratch_dir() / "RAM/x");
    EXPECT_EQ(cheat_dir, "/else/where");
    EXPECT_THAT(saved_text(), HasSubstr("\nRoms=\nSaved States=a\\..\\b\n"));
}

// Written as it is, the newline would end the Rom 0 line, and the rest would be read back as a
// section and a key of its own.
TEST(Config, AFileNameCannotAddSettings) {
    start_app();
    recent_roms[0] = "/game\n[Files]\nVexa Manual=evil";
    EXPECT_THAT(saved_text(), Not(HasSubstr("evil")));
}

TEST(Config, SavesAndLoadsOnRequest) {
    start_app_with_game();
    const Path chosen = scratch_dir() / "Config/game.cfg";
    // Answers are used in order. The first lies below game.gen, which is a file and not a folder,
    // so that save must fail. The second serves the save that works, the third the load.
    headless_prompts.answers = {{scratch_dir() / "game.gen/not a folder"}, {chosen}, {chosen}};
    send_command(CMD_SAVE_CONFIG_AS);
    EXPECT_THAT(osd_text, Not(HasSubstr("saved")));
    send_command(CMD_SAVE_CONFIG_AS);
    EXPECT_EQ(osd_text, "config saved in " + chosen.string());
    // The dialog must suggest the Config folder and the game's name without an extension.
    EXPECT_EQ(headless_prompts.requests.back().folder / headless_prompts.requests.back().name,
              scratch_dir() / "Config/game");

    // Rate and window size are changed after the save, so the old values can come back only from
    // the file. They are checked at the audio output and the window, where the load must take
    // effect at once.
    send_command(40162);
    send_command(40071);
    send_command(CMD_LOAD_CONFIG);
    EXPECT_EQ(osd_text, "config loaded from " + chosen.string());
    EXPECT_EQ(headless_audio.rate, 22050);
    EXPECT_EQ(headless_window.size, (Extent{320, 240}));
}

// The game's file is laid over the general keys: A becomes 77, while B, which the file lacks,
// stays 6.
TEST(Config, EachGameCanHaveItsOwnKeys) {
    const Path game_keys = write_scratch_file("Config/game.ini", "[Input]\nP1.A=77\nP1.Type=1");
    start_app_with_game("[General]\nMultiple Control Config=1\n[Input]\nP1.Type=0\nP1.A=5\nP1.B=6");
    EXPECT_EQ(key_bindings[PAD_1].a, 77);
    EXPECT_EQ(key_bindings[PAD_1].b, 6);
    key_bindings[PAD_1].b = 88;

    // Shutting down writes both files. The new B=88 goes to the game's file alone, and the general
    // file keeps A=5 and B=6 from before the game was loaded.
    ui_shutdown();
    EXPECT_THAT(read_text(game_keys), testing::StartsWith("; vexa keys configuration\n[Input]\n"));
    EXPECT_THAT(read_text(game_keys), HasSubstr("P1.A=77\nP1.B=88\n"));
    EXPECT_THAT(read_text(scratch_dir() / "vexa.ini"), HasSubstr("P1.A=5\nP1.B=6\n"));
}

} // namespace
