// The "Configuration" sheet: four pages for the settings that have no menu item. OK and Apply store all of
// them; the settings file is written only at exit.
#include "common/console.h"
#include "common/folders.h"
#include "common/osd.h"
#include "frontend/app.h"
#include "frontend/choosers.h"
#include "frontend/config.h"
#include "frontend/dialogs/dialogs.h"
#include "frontend/dialogs/widgets.h"
#include "frontend/events.h"
#include "frontend/help.h"
#include "frontend/settings.h"
#include "machine/cartridge.h"
#include "machine/genesis.h"
#include "machine/loader/loader.h"
#include "s32x/s32x.h"
#include "savedata/settings.h"
#include "segacd/settings.h"
#include "sound/gym.h"
#include "video/font_file.h"
#include "video/intro/intro.h"
#include "video/presenter.h"
#include "video/screenshot.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>

#include <span>

namespace {

// Builds a sheet of four tabs from constant tables that pair each label with a reference to the
// setting itself. The page functions make the widgets and register actions in `fields` that copy
// what the widgets hold to the settings; OK and Apply run these through fields.store(). The order
// of registration matters: fonts are loaded after their names are stored, and the intro restarts
// after its style is. Widgets report edits through fields.changed, which enables Apply.
constexpr int MAX_PATH_LENGTH = 511;
constexpr int PATH_CHARACTERS = 36;
constexpr int CLOSE_SPACING = 2; // So that the longest pages fit on a small screen.

// Holds a reference and not a value, so that a constant table can name a setting that changes
// while the program runs.
struct Switch {
    Phrase label;
    int& setting;
};

constexpr Switch EMULATOR_SWITCHES[] = {
    {{"Auto Fix Checksum", "Autofix checksum"}, auto_fix_checksum},
    {{"Compress Save States", "Compress save states"}, compress_save_states},
    {{"Multiple Control Config", "Use one controller configuration for each game"}, per_game_controls},
    {{"Multiple Instances", "Allow multiple instances of the program"}, multiple_instances},
    {{"Compress Screen Shots", "Compress screen shots (GIF)"}, compress_screenshots},
    {{"State files preview", "Add states files preview shot"}, state_preview_enabled},
    {{"Auto pause", "Auto pause emulation when lose focus"}, auto_pause},
    {{"Show LED", "Show Sega CD LED"}, show_cd_leds},
    {{"Switch Full Screen", "Switch to full screen mode when load a rom"}, full_screen_on_load},
    {{"Disable Screen Saver", "Disable screen saver during emulation"}, disable_screen_saver},
};

// By `intro_style`.
constexpr Phrase INTRO_STYLES[] = {
    {"No Effect", "No effect"},
    {"Vexa Logo", "Vexa logo"},
    {"Strange Effect", "Strange effect"},
    {"Genesis Bios Intro", "Genesis bios"},
    {"TV Effect", "TV effect"},
    "Circle",
    "Burn",
    "Smoke",
};

// All colours here are 0x00BBGGRR, as in the settings.
constexpr std::pair<Phrase, int> INTRO_COLORS[] = {
    {"White", 0xFFFFFF},  {"Blue", 0xFF0000}, {"Green", 0x00FF00}, {"Red", 0x0000FF},
    {"Yellow", 0x00FFFF}, {"Pink", 0xFF00FF}, {"Cyan", 0xFFFF00},  {"Black", 0x000000},
};

// Laid out as the picker shows them, two rows of eight. Its running number goes down each column
// first, so number 3 is row 1, column 1, which is 0x808080.
constexpr int CUSTOM_COLORS[2][8] = {
    {0xFFFFFF, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF80, 0x00FF00, 0x80FF00, 0xFFFF00},
    {0x000000, 0x808080, 0xFF8000, 0xFF0000, 0xFF0080, 0xFF00FF, 0x8000FF, 0x800080},
};

struct FolderField {
    Phrase label;
    Path& setting;
    const char* title;
};

constexpr FolderField EMULATOR_FOLDERS[] = {
    {{"Save static", "Save &state:"}, state_dir, "Save state directory"},
    {{"RAM static", "&RAM backup:"}, sram_dir, "RAM backup directory"},
    {{"Plugin static", "Plugins:"}, plugin_dir, "Plugins directory"},
    {{"Dump static", "Sound &dump:"}, sound_dump_dir, "Sound dump directory"},
    {{"Shot static", "Scr&een shot:"}, screenshot_dir, "Screen-shot directory"},
    {{"Patch static", "&PAT patch:"}, patch_dir, "PAT Patch directory"},
    {{"IPS static", "&IPS patch:"}, ips_dir, "IPS Patch directory"},
    {{"Cheats static", "&Cheats:"}, cheat_dir, "Cheats directory"},
    {{"Config static", "C&onfig:"}, config_dir, "Config directory"},
    {{"Roms Folder", "Roms:"}, rom_dir, "Roms directory"},
};

// The defaults suit the BIOS tables. OTHER_FILES replaces both the filter's name and the
// extension. The proposed name is only offered in the file dialog and does not become the setting
// by itself.
struct FileField {
    Phrase label;
    Path& setting;
    const char* proposed_name;
    const char* title;
    const char* filter = "bios files";
    const char* extension = "bin";
};

constexpr FileField GENESIS_FILES[] = {
    {{"Genesis Bios", "Genesis:"}, genesis_bios_path, "Genesis_OS_ROM.bin", "Genesis bios file"},
};

constexpr FileField S32X_FILES[] = {
    {{"M68000 Bios", "M68000:"}, s32x_68000_bios_path, "32X_G_bios.bin", "32X M68000 bios file"},
    {{"M SH2 Bios", "Master SH2:"}, s32x_master_bios_path, "32X_M_bios.bin", "32X Master SH2 bios file"},
    {{"S SH2 Bios", "Slave SH2:"}, s32x_slave_bios_path, "32X_S_bios.bin", "32X Slave SH2 bios file"},
};

constexpr FileField CD_FILES[] = {
    {{"US bios", "USA:"}, cd_bios_usa_path, "us_scd1_9210.bin", "USA CD bios file"},
    {{"EU bios", "Europe:"}, cd_bios_europe_path, "eu_mcd1_9210.bin", "EUROPEAN CD bios file"},
    {{"JA bios", "Japan:"}, cd_bios_japan_path, "jp_mcd1_9112.bin", "JAPAN CD bios file"},
};

// clang-format off
constexpr FileField OTHER_FILES[] = {
    {{"MHOffline", "MHOffline:"}, offline_help_path, "HMOffline.chm", "Hollowmere - MHOffline file",
     "html help files", "chm"},
    {{"Manual", "Manual:"}, manual_path, "Manual.exe", "Vexa Manual", "executable files", "exe"},
};
// clang-format on

constexpr std::pair<Phrase, std::span<const FileField>> FILE_GROUPS[] = {
    {{"Genesis Bios File", "Genesis bios file"}, GENESIS_FILES},
    {{"32X Bios Files", "32X bios files"}, S32X_FILES},
    {{"SEGA CD Bios Files", "SEGA CD bios files"}, CD_FILES},
    {{"Other Files", "Other files"}, OTHER_FILES},
};

// `kind` picks the fonts that the row offers. A font without a border colour leaves the pointer
// null, and its row then has a single swatch.
struct FontField {
    OsdFont kind;
    Phrase label;
    std::string& name;
    Phrase color_label;
    int& color;
    int* border_color = nullptr;
};

// clang-format off
constexpr FontField FONTS[] = {
    {OSD_FONT_1, {"Big Font 1", "Big font 1"}, font1_name, {"Font 1 Colors", "Colors:"}, font1_body_color,
     &font1_border_color},
    {OSD_FONT_2, {"Big Font 2", "Big font 2"}, font2_name, {"Font 2 Color", "Color:"}, font2_color},
    {OSD_FONT_SMALL, {"Small Font", "Small font"}, font3_name, {"Font 3 Color", "Color:"}, font3_color},
};
// clang-format on

// A kind of on-screen text.
struct TextField {
    Phrase title;
    Phrase font_label;
    int& font;
    Switch shown;
    Switch transparent;
};

constexpr TextField TEXTS[] = {
    {"Messages",
     {"Message Font", "Font:"},
     message_font,
     {{"Enable Message", "Enable"}, show_message},
     {{"Transparent Message", "Transparent"}, transparent_message}},
    {"FPS",
     {"FPS Font", "Font:"},
     fps_font,
     {{"Enable FPS", "Enable"}, show_fps},
     {{"Transparent FPS", "Transparent"}, transparent_fps}},
};

// Red is in the lowest byte: 0x0080FF gives red 255, green 128 and blue 0.
QColor to_qt_color(int color) {
    return {color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF};
}

// Gives nothing when the picker is cancelled, which Qt reports as an invalid colour. The custom
// colours are set again before each opening, so changes made to them in the picker do not last.
std::optional<int> pick_color(QWidget* owner, int color) {
    // The picker counts its custom colours by columns.
    for (int index = 0; index < 16; index++)
        QColorDialog::setCustomColor(index, to_qt_color(CUSTOM_COLORS[index % 2][index / 2]));
    const QColor picked = QColorDialog::getColor(to_qt_color(color), owner);
    if (!picked.isValid()) return std::nullopt;
    // The reverse of to_qt_color(): red 255, green 128 and blue 0 become 0x0080FF.
    return picked.red() | picked.green() << 8 | picked.blue() << 16;
}

QIcon swatch_icon(int color) {
    QPixmap picture(64, 64); // Only ever scaled down, so it is sharp on any screen.
    picture.fill(Qt::gray);
    // Leaves a grey frame of 4 pixels on each side, 4 + 56 + 4 = 64. The temporary painter ends
    // with this statement, so the picture is no longer being painted on when it is returned.
    QPainter(&picture).fillRect(4, 4, 56, 56, to_qt_color(color));
    return picture;
}

// A button that shows a colour setting and opens the picker.
class Swatch : public QToolButton {
public:
    // Reads the setting once and from then on keeps a colour of its own, which the store action
    // writes back. `setting` must therefore outlive the sheet, as the variables named in FONTS do.
    Swatch(Fields& fields, int& setting) {
        set_color(setting);
        connect(this, &QToolButton::clicked, [this, &fields] {
            const std::optional<int> picked = pick_color(this, color);
            if (!picked) return;
            set_color(*picked);
            fields.changed();
        });
        fields.on_store([this, &setting] { setting = color; });
    }

    // Does not report a change. The constructor uses it for the first colour, and callers that act
    // for the user call fields.changed() themselves.
    void set_color(int new_color) {
        color = new_color;
        setIcon(swatch_icon(color));
    }

private:
    int color = 0;
};

QCheckBox* switch_box(Fields& fields, const Switch& field) {
    return fields.check_box(field.label.text(), field.setting);
}

QComboBox* intro_color_choice(Fields& fields) {
    auto* box = new QComboBox;
    for (const auto& [name, color] : INTRO_COLORS)
        box->addItem(swatch_icon(color), name.text(), color);
    // The index of the extra entry after the named colours, 8 with the present table. Its data is
    // the setting's colour at first and later whatever was picked.
    const int other = box->count();
    box->addItem(swatch_icon(intro_color), Phrase("Other Color", "Other color...").text(), intro_color);
    // findData() returns the first match, so a named colour is shown by its name: 0xFF0000 gives
    // entry 1, Blue. A colour without a name is found in the extra entry, so there is always a
    // match.
    box->setCurrentIndex(box->findData(intro_color));

    // `activated` also comes when the current entry is chosen again, which lets the user open the
    // picker a second time for another colour.
    QObject::connect(box, &QComboBox::activated, [box, other, &fields](int index) {
        fields.changed();
        if (index != other) return;
        // After a cancelled picker the extra entry stays chosen with the colour it had before.
        if (const std::optional<int> picked = pick_color(box, box->itemData(other).toInt())) {
            box->setItemData(other, *picked);
            box->setItemIcon(other, swatch_icon(*picked));
        }
    });
    fields.on_store([box] { intro_color = box->currentData().toInt(); });
    return box;
}

// The boot ROM needs a console to run on, and the last game may have left its own in the machine.
void restart_boot_rom_intro() {
    // A running game or a playing GYM file is left alone.
    if (intro_style == INTRO_BIOS && !game_running() && !gym_playing) md_start_idle_bios();
}

void config_page_general(QVBoxLayout* page, Fields& fields) {
    auto* emulator = add_group<QVBoxLayout>(page, Phrase("Emulator").text());
    emulator->setSpacing(CLOSE_SPACING);
    for (const Switch& field : EMULATOR_SWITCHES)
        emulator->addWidget(switch_box(fields, field));

    // The position in this list is the number kept in intro_style, so the phrases must stay in the
    // table's order.
    QStringList styles;
    for (const Phrase& style : INTRO_STYLES)
        styles << style.text();
    auto* intro = add_group<QFormLayout>(page, Phrase("Intro Effect", "Intro effect").text());
    add_field(intro, Phrase("Intro Type", "Type:").text(), {fields.choice(styles, intro_style)});
    add_field(intro, Phrase("Intro Color", "Color:").text(), {intro_color_choice(fields)});
    intro->addRow(make_label(Phrase("Intro Note", "Note: not all intro types uses color.").text()));
}

// Takes the path that the field names so far.
using Browser = std::function<std::optional<Path>(const Path&)>;

// Adds a text field with a button that opens `browse`. The store action and the button's handler
// run long after this function has returned, so they hold copies of everything except `setting`
// and `fields`.
void add_path_field(QFormLayout* form, Fields& fields, Phrase label, Path& setting, Browser browse) {
    auto* edit = new QLineEdit(qt_text(settings_path_text(setting)));
    edit->setMaxLength(MAX_PATH_LENGTH);
    reserve_characters(edit, PATH_CHARACTERS);
    const auto text = [edit] { return qt_to_path(edit->text()).string(); };

    // A text that is left alone keeps its bytes, which need not be UTF-8.
    QObject::connect(edit, &QLineEdit::textChanged, [edit, &fields] {
        // Qt counts a text set by setText() as unmodified, and that is how the button below enters
        // a path. Without this line a path chosen by browsing would not be stored.
        edit->setModified(true);
        fields.changed();
    });
    fields.on_store([edit, text, &setting] {
        settings_set_path(setting, edit->isModified() ? text() : settings_path_text(setting));
    });

    auto* button = new QToolButton;
    button->setText("...");
    // A relative path is resolved against the program's folder, so that browsing starts from the
    // place the text stands for. A cancelled dialog leaves the text as it was.
    QObject::connect(button, &QToolButton::clicked, [=] {
        if (const std::optional<Path> path = browse(path_resolve(program_dir, text())))
            edit->setText(qt_from_path(*path));
    });
    add_field(form, label.text(), {edit, button});
}

// The result ends in a slash.
std::optional<Path> config_browse_folder(QWidget* owner, const Path& start, const char* title) {
    const QString folder = QFileDialog::getExistingDirectory(owner, title, qt_from_path(start));
    if (folder.isEmpty()) return std::nullopt;
    // Appending an empty path adds just the separator: "roms" becomes "roms/".
    return qt_to_path(folder) / "";
}

void config_page_directories(QVBoxLayout* page, Fields& fields) {
    auto* form = add_group<QFormLayout>(page, Phrase("Emulator Folders", "Emulator folders").text());
    // The handler may keep a reference to `field`, because the table lasts as long as the program.
    for (const FolderField& field : EMULATOR_FOLDERS)
        add_path_field(form, fields, field.label, field.setting, [form, &field](const Path& start) {
            return config_browse_folder(form->parentWidget(), start, field.title);
        });
    // The Switch is a temporary, but its `setting` refers to the global variable, which is what
    // the check box is given.
    form->addRow(switch_box(
        fields, {{"Use Last Opened Rom Directory", "Use last opened rom directory"}, use_last_rom_dir}));
}

// `field` comes first so that std::bind_front can fix it, which leaves a function that takes only
// the start path, as a Browser does.
std::optional<Path> browse_file(const FileField& field, const Path& start) {
    return ui_open_file_dialog({.title = field.title,
                                .folder = start,
                                .name = field.proposed_name,
                                .filters = {{field.filter, text_fill("*.%s", {field.extension})}},
                                .default_extension = field.extension});
}

void config_page_files(QVBoxLayout* page, Fields& fields) {
    for (const auto& [title, files] : FILE_GROUPS) {
        auto* form = add_group<QFormLayout>(page, title.text());
        form->setVerticalSpacing(CLOSE_SPACING);
        for (const FileField& field : files)
            add_path_field(form, fields, field.label, field.setting, std::bind_front(browse_file, field));
    }

    // The fields of all groups start in one column.
    const QList<QLabel*> labels = page->parentWidget()->findChildren<QLabel*>();
    // All rows must exist by now, since the labels are collected from the whole page. Each gets
    // the width of the widest: of labels 40 and 70 wide, both end up at 70 or more.
    int width = 0;
    for (const QLabel* label : labels)
        width = std::max(width, label->sizeHint().width());
    for (QLabel* label : labels)
        label->setMinimumWidth(width);
}

// Takes the list by value, because each row cuts it down to its own kind and the next row needs it
// whole.
void add_font_row(QGridLayout* grid, Fields& fields, const FontField& field, std::vector<FontEntry> fonts) {
    std::erase_if(fonts, [&](const FontEntry& font) { return font.kind != field.kind; });
    auto* box = new QComboBox;
    // The settings may name a font that the file lacks. That name stays until another is chosen.
    box->setPlaceholderText(qt_text(field.name));
    // The box lists exactly the fonts that were left above, in the same order, so its index is
    // also an index into `fonts`.
    for (const FontEntry& font : fonts)
        box->addItem(qt_text(font.name));
    // The comparison ignores case. Without a match the index is -1, which shows the placeholder
    // and makes the store action below keep the name.
    box->setCurrentIndex(box->findText(qt_text(field.name), Qt::MatchFixedString));
    // `fonts` is captured by value, as the local list is gone when the action runs.
    fields.on_store([box, fonts, &field] {
        if (box->currentIndex() >= 0) field.name = fonts[box->currentIndex()].name;
    });

    auto* color = new Swatch(fields, field.color);
    Swatch* border = field.border_color ? new Swatch(fields, *field.border_color) : nullptr;
    // Choosing a font also puts its own colours into the swatches, in place of those set before.
    // The settings still change only when the swatches' actions run.
    QObject::connect(box, &QComboBox::activated, [=, &fields](int index) {
        color->set_color(int(fonts[index].color));
        if (border) border->set_color(int(fonts[index].border_color));
        fields.changed();
    });

    // The next free row. The heading takes row 0, so the three fonts get rows 1 to 3.
    const int row = grid->rowCount();
    grid->addWidget(make_caption(field.label.text(), box), row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(make_caption(field.color_label.text(), color), row, 2);
    grid->addWidget(color, row, 3);
    if (border) grid->addWidget(border, row, 4);
}

void config_page_interface(QVBoxLayout* page, Fields& fields) {
    auto* grid = add_group<QGridLayout>(page, Phrase("Fonts").text());
    const Phrase heading("Fonts Message", "Choose the fonts to print messages on the screen");
    // A column span of -1 runs to the last column, however many the font rows use.
    grid->addWidget(make_label(heading.text()), 0, 0, 1, -1);
    grid->setColumnStretch(1, 1);

    const std::vector<FontEntry> fonts = config_list_fonts();
    QStringList font_labels;
    for (const FontField& field : FONTS) {
        add_font_row(grid, fields, field, fonts);
        const QString label = field.label.text();
        // In a list of fonts the colon that may end a translated label is out of place. endsWith()
        // gives 1 or 0, which is the number of characters to cut off.
        font_labels << label.chopped(label.endsWith(':'));
    }
    // Must follow the rows above, whose actions store the names and colours, so that the fonts are
    // loaded by the new choice and not by the former one.
    fields.on_store(config_load_fonts);

    for (const TextField& field : TEXTS) {
        auto* form = add_group<QFormLayout>(page, field.title.text());
        add_field(form, field.font_label.text(), {fields.choice(font_labels, field.font, OSD_FONT_1)});
        form->addRow(switch_box(fields, field.shown));
        form->addRow(switch_box(fields, field.transparent));
    }
}

// The tabs appear in this order, and the pages also register their store actions in it.
constexpr std::pair<Phrase, void (*)(QVBoxLayout*, Fields&)> PAGES[] = {
    {"General", config_page_general},
    {"Directories", config_page_directories},
    {"Files", config_page_files},
    {"Interface", config_page_interface},
};

} // namespace

void config_options_sheet() {
    // Declared before the dialog so that it is destroyed after it: the widgets' handlers hold
    // references to it.
    Fields fields;
    Dialog dialog(Phrase("Configuration").text());
    auto* tabs = new QTabWidget;
    tabs->setUsesScrollButtons(false);
    dialog.body->addWidget(tabs);
    for (const auto& [title, fill] : PAGES) {
        // The layout belongs to the new widget, and addTab() hands that widget to the tabs, so
        // nothing here needs deleting.
        auto* page = new QVBoxLayout(new QWidget);
        tabs->addTab(page->parentWidget(), title.text());
        fill(page, fields);
        // Takes up the spare height, so that the groups of a short page stay together at the top.
        page->addStretch();
    }
    // Registered after the pages, since it looks at the intro_style that the General page has just
    // stored.
    fields.on_store(restart_boot_rom_intro);

    dialog.add_ok_and_cancel();
    QPushButton* apply = dialog.add_button("&Apply", QDialogButtonBox::ApplyRole, [&] { fields.store(); });
    dialog.add_help("helpoptionmenu.html");
    apply->setEnabled(false);
    // Set only after the pages are filled. The handlers look up `changed` when they are called, so
    // those connected earlier reach this function too.
    fields.changed = [apply] { apply->setEnabled(true); };
    // Registered last, so Apply is greyed only after the settings have been stored, and the next
    // edit enables it again.
    fields.on_store([apply, tabs] {
        // A button that is disabled would pass the focus on to Help, and Enter with it.
        if (apply->hasFocus()) tabs->setFocus();
        apply->setEnabled(false);
    });

    // OK stores every field again, even right after Apply. Cancel drops only the edits made since
    // the last Apply.
    if (dialog.run()) fields.store();
}
