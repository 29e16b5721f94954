// The colour adjustment, the cartridge header's information and the About box.
#include "base/bytes.h"
#include "common/console.h"
#include "common/game.h"
#include "frontend/app.h"
#include "frontend/dialogs/dialogs.h"
#include "frontend/dialogs/widgets.h"
#include "frontend/language.h"
#include "vdp/colors.h"
#include "video/pacing.h"

#include <QPlainTextEdit>
#include <QSlider>

namespace {

// Builds three modal dialogs out of the shared widgets. The colour dialog edits global settings
// through a `Fields` object: each control adds a step that copies its value back, and a last step
// applies the new colours. The steps run in the order they were added, and only after the dialog
// was accepted. The other two dialogs just show text, one from the current game's record and one
// from a fixed string.
constexpr int NEUTRAL_PERCENT = 100;

constexpr const char* CREDITS =
    R"(An emulator of the Genesis / Mega Drive, its CD and 32X add-ons, the Master System and the Game Gear.

Written by the Vexa developers. Questions and reports of faults are welcome at the place where you got Vexa.

Vexa uses Qt, SDL, zlib, mpg123, giflib and unarr. Our thanks go to their authors.

The consoles' names are trademarks of their owners. Vexa comes with none of their games or boot ROMs.)";

QSlider* add_adjustment(QBoxLayout* parent, Fields& fields, Phrase title, int& percent) {
    auto* slider = new QSlider(Qt::Horizontal);
    // The range is 0 to 200 while the labels show the distance from 100, so a setting of 75 stands
    // at -25. It is set before the value, because a slider clamps to the range it has, and by
    // default that ends at 99.
    slider->setRange(0, 2 * NEUTRAL_PERCENT);
    slider->setTickInterval(NEUTRAL_PERCENT / 4);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setValue(percent);
    reserve_characters(slider, 40);
    // Holds a reference to the caller's variable, which must still exist when the steps run.
    fields.on_store([slider, &percent] { percent = slider->value(); });

    auto* grid = add_group<QGridLayout>(parent, title.text());
    grid->addWidget(slider, 0, 0);
    grid->addWidget(make_label("-100"), 1, 0, Qt::AlignLeft);
    grid->addWidget(make_label("0"), 1, 0, Qt::AlignHCenter);
    grid->addWidget(make_label("+100"), 1, 0, Qt::AlignRight);
    return slider;
}

void show_new_colors() {
    vdp_build_color_tables();
    if (md_family_running() && !emu_paused) video_run_one_frame();
}

// Two addresses, and then "RA" with two bytes of flags if the cartridge has RAM of its own.
std::string describe_ram(const GameRecord& game) {
    // Bytes 0 to 3 hold the first address, 4 to 7 the second, 8 and 9 the marker, 10 and 11 the
    // flags. With 00200001, 0020FFFF, "RA" and F820 the result is "00200001 - 0020FFFF, RA F820".
    const uint8_t* info = game.ram_info.data();
    const std::string range = text_printf("%8.8X - %8.8X", load_be32(info), load_be32(info + 4));
    if (!text_of(game.ram_info).substr(8).starts_with("RA")) return range;
    return range + text_printf(", RA %4.4X", load_be16(info + 10));
}

std::vector<std::pair<const char*, std::string>> describe_game(const GameRecord& game) {
    return {
        {"Console:", game.system_name},
        {"Copyright:", game.release_info},
        {"Domestic name:", game.name_domestic},
        {"Overseas name:", game.name_overseas},
        {"Version:", game.serial},
        {"Type:", game.software_type},
        {"Countries:", game.countries},
        {"Checksum:", text_printf("%4.4X", game.checksum)},
        {"I/O support:", game.io_support},
        {"RAM:", describe_ram(game)},
        {"Modem:", game.modem},
        {"Start address:", text_printf("%8.8X", game.rom_start)},
        {"End address:", text_printf("%8.8X", game.rom_end)},
        {"Description:", game.memo},
    };
}

} // namespace

void ui_color_adjust_dialog() {
    ui_load_language_list();
    // Declared before the dialog so that it is destroyed after it, since the check boxes' signals
    // point back to it.
    Fields fields;
    Dialog dialog(Phrase("Color Adjustement", "Color adjustement").text());
    const std::array sliders = {add_adjustment(dialog.body, fields, "Contrast", contrast),
                                add_adjustment(dialog.body, fields, "Brightness", brightness)};
    const std::array boxes = {fields.check_box(Phrase("Greyscale").text(), greyscale),
                              fields.check_box(Phrase("Invert").text(), invert_colors)};
    for (QCheckBox* box : boxes)
        dialog.body->addWidget(box);
    // Added last, so that all four settings are written before the tables are rebuilt.
    fields.on_store(show_new_colors);

    dialog.add_button("&Apply", QDialogButtonBox::AcceptRole);
    dialog.add_button("&Close", QDialogButtonBox::RejectRole);
    // Moves the controls only; the settings stay as they are until Apply.
    dialog.add_button("&Default", QDialogButtonBox::ResetRole, [&] {
        for (QSlider* slider : sliders)
            slider->setValue(NEUTRAL_PERCENT);
        for (QCheckBox* box : boxes)
            box->setChecked(false);
    });
    if (dialog.run()) fields.store();
}

void ui_rom_info_dialog() {
    Dialog dialog("Rom Info");
    // A group box takes a single ampersand as the mark of a shortcut key, so "A&B" is passed as
    // "A&&B" to show up unchanged.
    auto* form = add_group<QFormLayout>(dialog.body, qt_text(rom_name).replace("&", "&&"));
    for (const auto& [caption, text] : describe_game(*current_game)) {
        QLabel* value = make_label(qt_text(text));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        add_field(form, caption, {value});
    }
    dialog.add_button("OK", QDialogButtonBox::AcceptRole);
    dialog.run();
}

void ui_about_dialog() {
    Dialog dialog("About Vexa");
    auto* credits = new QPlainTextEdit(qt_text(text_fill("%s %s\n\n%s", {APP_NAME, APP_VERSION, CREDITS})));
    credits->setReadOnly(true);
    reserve_characters(credits, 60);
    credits->setMinimumHeight(15 * credits->fontMetrics().lineSpacing());
    dialog.body->addWidget(credits);
    dialog.add_button("OK", QDialogButtonBox::AcceptRole)->setFocus();
    dialog.run();
}
