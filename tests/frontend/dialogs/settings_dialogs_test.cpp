// The dialogs that change settings, and the two that only tell something, through their real widgets.
#include "driver.h"

#include "common/folders.h"
#include "common/host.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "frontend/config.h"
#include "frontend/help.h"
#include "frontend/input.h"
#include "frontend/settings.h"
#include "machine/cartridge.h"
#include "machine/loader/loader.h"
#include "s32x/s32x.h"
#include "savedata/movie.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/waiting.h"
#include "vdp/colors.h"
#include "video/font_file.h"
#include "video/intro/intro.h"
#include "video/osd_fonts.h"
#include "video/presenter.h"

#include <QColorDialog>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>

namespace {

using OptionsSheet = DialogTest;
using ControllerDialogs = DialogTest;
using SmallDialogs = DialogTest;

// Saves the present settings to a scratch file and returns its text, so that one comparison covers
// whatever config_save() writes.
std::string settings_text() {
    config_save(scratch_dir() / "now.ini");
    return read_text(scratch_dir() / "now.ini");
}

// A colour picker must be in front, because the static cast does not check it.
void pick(QColor color) {
    static_cast<QColorDialog&>(front_dialog()).setCurrentColor(color);
    click("OK");
}

// The sheet is filled with values that its widgets cannot represent: a colour outside the list, a
// path with a byte that is not valid UTF-8, and one of 600 characters. Confirming without an edit
// must write back the same settings, not what the widgets made of them.
TEST_F(OptionsSheet, OkAloneKeepsEvenWhatThePagesCannotShow) {
    intro_style = 10;
    intro_color = 0x123456;
    settings_set_path(state_dir, "Caf\xE9\\");
    settings_set_path(sram_dir, std::string(600, 'x'));
    const std::string before = settings_text();
    with_dialog(CMD_CONFIGURATION, [] {
        // Apply stays disabled until something is edited.
        EXPECT_FALSE(button("Apply").isEnabled());
        EXPECT_EQ(field<QComboBox>("Color:").currentText(), "Other color...");
        EXPECT_EQ(field<QComboBox>("Big font 1").count(), 0);
        tap_key(Qt::Key_Return);
    });
    EXPECT_EQ(settings_text(), before);
}

// Two batches of edits: the first is stored by Apply, the second is made after it and must vanish
// with Cancel. The checks below follow the same split.
TEST_F(OptionsSheet, CancelDropsWhatApplyHasNotStored) {
    with_dialog(CMD_CONFIGURATION, [] {
        click("Autofix checksum");
        choose(field<QComboBox>("Type:"), "Burn");
        choose(field<QComboBox>("Color:"), "Blue");
        field<QLineEdit>("Roms:").clear();
        field<QLineEdit>("Slave SH2:").setText("boot\\slave.bin");
        // The second "Enable" and the second "Font:" in Tab order belong to the frame rate
        // display, as show_fps and fps_font prove below.
        click("Enable", 1);
        choose(field<QComboBox>("Font:", 1), "Small font");
        // The checkbox has been clicked already, but the setting must not move before Apply.
        EXPECT_EQ(auto_fix_checksum, 0);
        click("Apply");
        EXPECT_FALSE(button("Apply").isEnabled());

        click("Allow multiple instances of the program");
        field<QLineEdit>("Cheats:").setText("elsewhere");
        EXPECT_TRUE(button("Apply").isEnabled());
        click("Cancel");
    });
    EXPECT_EQ(auto_fix_checksum, 1);
    EXPECT_EQ(intro_style, 6);
    // Blue is stored as 0xFF0000, so these colours hold blue in the high byte and red in the low
    // one.
    EXPECT_EQ(intro_color, 0xFF0000);
    // An emptied folder field means the program's own folder. Appending "" gives the path the
    // trailing slash that stored folders have.
    EXPECT_EQ(rom_dir, program_dir / "");
    // The backslash typed into the field separates folders in the stored path, and
    // settings_path_text() turns it back into the typed form.
    EXPECT_EQ(s32x_slave_bios_path, program_dir / "boot/slave.bin");
    EXPECT_EQ(settings_path_text(s32x_slave_bios_path), "boot\\slave.bin");
    EXPECT_EQ(show_fps, 1);
    EXPECT_EQ(fps_font, 3);

    EXPECT_EQ(multiple_instances, 0);
    EXPECT_EQ(cheat_dir, program_dir / "Cheats/");
}

// The exception to OK keeping everything: rom_dir may have moved away from the folder in the
// sheet, and OK without any edit puts the shown one back.
TEST_F(OptionsSheet, OkReturnsFromTheLastGamesFolderToTheOneThatItShows) {
    rom_dir = scratch_dir() / "elsewhere";
    with_dialog(CMD_CONFIGURATION, [] { click("OK"); });
    EXPECT_EQ(rom_dir, program_dir / "Roms/");
}

TEST_F(OptionsSheet, BrowsesForFoldersAndFiles) {
    const Path manual = write_scratch_file("books/manual.exe", "");
    with_dialog(CMD_CONFIGURATION, [&] {
        // The chooser opens from within the sheet's script, so with_dialog() is nested: the inner
        // opener is the click, and the inner script answers the chooser while the sheet waits
        // behind it.
        with_dialog([] { click("...", 0); }, [&] { choose_path(manual.parent_path()); });
        // A cancelled chooser must leave the field alone, so sram_dir still has its default below.
        with_dialog([] { click("...", 1); }, [] { click("Cancel"); });
        with_dialog([] { click("...", 18); }, [&] { choose_path(manual); });
        click("OK");
    });
    // The chosen folder comes without a trailing slash, and the setting gains one.
    EXPECT_EQ(settings_path_text(state_dir), manual.parent_path().string() + "/");
    EXPECT_EQ(sram_dir, program_dir / "RAM/");
    EXPECT_EQ(manual_path, manual);
}

TEST_F(OptionsSheet, AnotherColourComesFromThePicker) {
    // Works a second time although the item is then already current, because choose() emits
    // activated() regardless of any change.
    const auto choose_other = [] { choose(field<QComboBox>("Color:"), "Other color..."); };
    with_dialog(CMD_CONFIGURATION, [&] {
        with_dialog(choose_other, [] { pick({0x11, 0x22, 0x33}); });
        with_dialog(choose_other, [] { click("Cancel"); });
        click("OK");
    });
    // The picker's red 0x11, green 0x22 and blue 0x33 become 0x332211, with red in the low byte.
    // The second, cancelled picker has not replaced them.
    EXPECT_EQ(intro_color, 0x332211);
}

// Choosing a font takes over its glyphs and its colours, while a font that is merely listed
// changes nothing. Only the first big font is chosen here, so the name of the second and the
// colour of the small one must stay as they were, although the file offers fonts for both.
TEST_F(OptionsSheet, AFontBringsItsGlyphsAndColours) {
    write_scratch_file("font.bin",
                       font_file_build({{"Thin", OSD_FONT_2, Bytes(1024, 0x22), 0xABCDEF},
                                        {"Round", OSD_FONT_1, Bytes(2048, 0x11), 0x010203, 0x040506},
                                        {"DEFAULT", OSD_FONT_SMALL, Bytes(512, 0x33), 0x777777}}));
    with_dialog(CMD_CONFIGURATION, [] {
        EXPECT_EQ(field<QComboBox>("Small font").currentText(), "DEFAULT");
        choose(field<QComboBox>("Big font 1"), "Round");
        // Comes after the choice of "Round", whose own body colour 0x010203 it replaces with red,
        // stored as 0x0000FF. The border keeps the font's 0x040506.
        with_dialog([] { field<QAbstractButton>("Colors:").click(); }, [] { pick(Qt::red); });
        click("OK");
    });
    EXPECT_EQ(font1_name, "Round");
    EXPECT_EQ(osd_font1_glyphs.back(), 0x11);
    EXPECT_EQ(font1_body_color, 0x0000FF);
    EXPECT_EQ(font1_border_color, 0x040506);
    EXPECT_EQ(font2_name, "Shining Force 2");
    EXPECT_EQ(font3_color, 0);
}

TEST_F(OptionsSheet, ALongTranslationWidensIt) {
    const std::string text(150, 'w');
    write_scratch_file("language.dat", "[Long]\nConfiguration=Einstellungen\nShow LED=" + text + "\n");
    menu_build();
    with_dialog(CMD_CONFIGURATION, [&] {
        // Proves that the translation is in effect before the width is judged.
        EXPECT_EQ(front_dialog().windowTitle(), "Einstellungen");
        const QAbstractButton& box = button(text.c_str());
        // A box narrower than its size hint would cut off the 150 letters.
        EXPECT_GE(box.width(), box.sizeHint().width());
        tap_key(Qt::Key_Escape);
    });
}

// The first Help comes while no manual is configured and gives a message. The second has a path
// with spaces and a semicolon, which a shell would split into two commands.
TEST_F(ControllerDialogs, HelpStartsTheManualWithoutAShell) {
    with_dialog(CMD_CONTROLLERS, [] {
        with_dialog([] { click("Help"); },
                    [] {
                        EXPECT_TRUE(shows("You need to configure the Manual Path to have help"));
                        click("OK");
                    });
        manual_path = write_scratch_file("a manual; false",
                                         "#!/bin/sh\necho \"$1\" >\"$0.1\"; mv \"$0.1\" \"$0.page\"");
        permissions(manual_path, std::filesystem::perms::owner_all);
        click("Help");
        click("Cancel");
    });
    const Path page = manual_path.string() + ".page";
    // The manual runs as a process of its own and may finish after the dialog has closed, hence
    // the wait.
    ASSERT_TRUE(eventually([&] { return exists(page); }));
    EXPECT_EQ(read_text(page), "helpjoypads.html\n");
}

// Makes the same edits twice, ending with Cancel and then with OK. The check at the head of the
// loop sees in its second round that Cancel has stored nothing.
TEST_F(ControllerDialogs, OnlyOkStoresThePadTypes) {
    per_game_controls = 1;
    pad_records[PAD_1].type = 0x11;
    for (const char* last : {"Cancel", "OK"}) {
        EXPECT_EQ(pad_records[PAD_2].type, 0);
        with_dialog(CMD_CONTROLLERS, [&] {
            EXPECT_EQ(front_dialog().windowTitle(), "Controllers Settings - [default]");
            choose(field<QComboBox>("Device", 1), "teamplayer");
            choose(field<QComboBox>("Player 1-C"), "6 buttons");
            click(last);
        });
    }
    // Index 0 keeps its 0x11. The teamplayer on the second device gives 0x10 at index 1, and the
    // six buttons of player 1-C give 1 at index 3.
    for (int pad = 0; const int type : {0x11, 0x10, 0, 1, 0, 0, 0, 0})
        EXPECT_EQ(pad_records[pad++].type, type);
}

// The movie is recorded with pad type 0, and the user then switches to six buttons. During
// playback the dialog must show and edit the user's types, while pad_records keeps the movie's
// until it stops.
TEST_F(ControllerDialogs, AMovieKeepsItsOwnPadTypes) {
    const Path movie = scratch_dir() / "game.mvr";
    ASSERT_TRUE(rom_load_by_name(write_scratch_file("game.gen", idle_cartridge())));
    ASSERT_TRUE(movie_start_recording(movie, true));
    movie_record_frame();
    movie_stop();
    pad_records[PAD_1].type = PAD_TYPE_SIX_BUTTON;
    ASSERT_TRUE(movie_start_playback(movie));

    with_dialog(CMD_CONTROLLERS, [] {
        EXPECT_EQ(field<QComboBox>("Player 1").currentText(), "6 buttons");
        choose(field<QComboBox>("Device"), "teamplayer");
        click("OK");
    });
    EXPECT_EQ(pad_records[PAD_1].type, 0);
    movie_stop();
    // The user's six buttons together with the teamplayer chosen during playback: 0x01 | 0x10.
    EXPECT_EQ(pad_records[PAD_1].type, 0x11);
}

TEST_F(ControllerDialogs, KeysAnswerThePromptsAndClosingGivesUp) {
    const auto before = key_bindings;
    with_dialog(CMD_CONTROLLERS, [] {
        // The click on "Redefine Keys" does not return before the prompts end, so a timer plays
        // the user meanwhile. It must be started before that click.
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [] {
            EXPECT_TRUE(shows("SETTING KEYS P1B"));
            EXPECT_FALSE(button("Redefine Keys").isEnabled());
            // Escape counts as an answer here and does not cancel: the prompt for DOWN can follow
            // only if it was taken for UP. Closing the dialog at that second prompt then discards
            // the whole round.
            if (shows("INPUT KEY FOR UP")) tap_key(Qt::Key_Escape, KEY_ESCAPE);
            if (shows("INPUT KEY FOR DOWN")) front_dialog().close();
        });
        user.start(50);
        click("Redefine Keys", 1);
    });
    EXPECT_EQ(key_bindings, before);
}

// The clicks run in one sequence over several pads. LEFT joins the B already set for pad 1; "2"
// goes to the second pad, where Mode lands in its first hotkey; "4" goes to its fourth hotkey,
// which gets X and Start; "1-B" changes the pad and returns to the first hotkey, which gets DOWN.
TEST_F(ControllerDialogs, HotkeysAreEditedInACopy) {
    pad_records[PAD_2].type = PAD_TYPE_SIX_BUTTON;
    key_bindings[PAD_1].hotkey_buttons[0] = PAD_MASK_B;
    for (const char* last : {"Cancel", "OK"}) {
        EXPECT_EQ(key_bindings[PAD_2].hotkey_buttons, (std::array{0, 0, 0, 0}));
        with_dialog(CMD_HOTKEYS, [&] {
            EXPECT_TRUE(button("B").isChecked());
            // Mode cannot be chosen for the first pad, whereas the same button works after "2",
            // since that pad has been given six buttons.
            EXPECT_FALSE(button("Mode").isEnabled());
            for (const char* text : {"LEFT", "2", "Mode", "4", "X", "Start", "1-B", "DOWN"})
                click(text);
            click(last);
        });
    }
    EXPECT_EQ(key_bindings[PAD_1].hotkey_buttons, (std::array{0x022, 0, 0, 0}));
    // 0x800 is Mode in the first hotkey, and 0x480 is X with Start in the fourth.
    EXPECT_EQ(key_bindings[PAD_2].hotkey_buttons, (std::array{0x800, 0, 0, 0x480}));
    EXPECT_EQ(key_bindings[PAD_1B].hotkey_buttons, (std::array{0x008, 0, 0, 0}));
}

TEST_F(SmallDialogs, ColoursChangeOnlyByApply) {
    with_dialog(CMD_COLOR_ADJUST, [] {
        nth_widget<QSlider>(0).setValue(120);
        click("Invert");
        click("Apply");
    });
    EXPECT_EQ(std::tuple(contrast, brightness, greyscale, invert_colors), std::tuple(120, 100, 0, 1));
    // Entry 0 is black, so it becomes non-zero only if Apply has rebuilt the table and not just
    // stored the flag.
    EXPECT_NE(vdp_color_table[0], 0) << "black is inverted";

    // "Default" alone must change nothing. The round that ends with Close is judged by the
    // contrast check at the start of the next, and the round that ends with Apply by the line
    // after the loop.
    for (const char* last : {"Close", "Apply"}) {
        EXPECT_EQ(contrast, 120);
        with_dialog(CMD_COLOR_ADJUST, [&] {
            click("Default");
            click(last);
        });
    }
    EXPECT_EQ(std::tuple(contrast, invert_colors, vdp_color_table[0]), std::tuple(100, 0, 0));
}

// Header fields are raw bytes of the game, so a name that looks like markup has to appear
// literally, and numbers keep their leading zeros: the bytes 0A BC are shown as 0ABC.
TEST_F(SmallDialogs, TheHeaderIsShownAsItStands) {
    // A modal box would block here, as no script is waiting to close it.
    ui_run_command(CMD_ROM_INFO); // Nothing opens without a game.
    Bytes image = idle_cartridge();
    put_bytes(image, 0x150, "<b>Cats & Dogs</b>");
    put_bytes(image, 0x18E, "\x0A\xBC");
    put_long(image, 0x1A4, 0x7FFFF);
    put_long(image, 0x1A8, 0xFF0000);
    put_long(image, 0x1AC, 0xFFFFFF);
    put_bytes(image, 0x1B0, "RA\xF8\x20");
    ASSERT_TRUE(rom_load_by_name(write_scratch_file("game.gen", image)));
    with_dialog(CMD_ROM_INFO, [] {
        EXPECT_EQ(field<QLabel>("Overseas name:").text(), "<b>Cats & Dogs</b>");
        EXPECT_EQ(field<QLabel>("Overseas name:").textFormat(), Qt::PlainText);
        EXPECT_EQ(field<QLabel>("Checksum:").text(), "0ABC");
        EXPECT_EQ(field<QLabel>("End address:").text(), "0007FFFF");
        EXPECT_EQ(field<QLabel>("RAM:").text(), "00FF0000 - 00FFFFFF, RA F820");
        click("OK");
    });
}

TEST_F(SmallDialogs, AboutNamesTheVersion) {
    with_dialog(CMD_ABOUT, [] {
        EXPECT_TRUE(nth_widget<QPlainTextEdit>().toPlainText().startsWith("Vexa+ 0.0.9.61"));
        tap_key(Qt::Key_Return);
    });
}

} // namespace
