// The two dialogs for the controllers: what is plugged into the ports and which keys work it, and which
// buttons each hotkey presses.
#include "common/game.h"
#include "frontend/config.h"
#include "frontend/dialogs/dialogs.h"
#include "frontend/dialogs/widgets.h"
#include "frontend/input.h"
#include "frontend/key_assignment.h"
#include "savedata/movie.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <span>

namespace {

// Lets the user set the kind of controller in each port, its keys, and the buttons that a hotkey
// presses. The controllers dialog fills its boxes from pad_records and registers actions in
// `fields` that write them back after OK, while keys are asked for with the dialog still open. The
// hotkeys dialog edits a copy of key_bindings one mask at a time: a click on another player or
// hotkey reads the boxes into the old mask before it shows the new one. The order of PLAYERS, four
// to a port, shapes both.
struct Player {
    const char* label;
    PadIndex pad;
};

constexpr int PORT_COUNT = 2;
// Must agree with PLAYERS, which holds 2 * 4 = 8 entries. The second port takes entries 4 to 7.
constexpr int PLAYERS_PER_PORT = 4;

// Port by port.
constexpr Player PLAYERS[] = {
    {"1", PAD_1}, {"1-B", PAD_1B}, {"1-C", PAD_1C}, {"1-D", PAD_1D},
    {"2", PAD_2}, {"2-B", PAD_2B}, {"2-C", PAD_2C}, {"2-D", PAD_2D},
};

constexpr Phrase CONTROLLER_NOTES[] = {
    {"Controller info 1", "Player 1-B 1-C and 1-D are enabled only if a teamplayer is connected to port 1"},
    {"Controller info 2", "Player 2-B 2-C and 2-D are enabled only if a teamplayer is connected to port 2"},
    {"Controller info 3",
     "Only a few games support teamplayer (games which have 4 players support), so don't "
     "forget to use the \"load config\" and \"save config\" possibility :)"},
};

constexpr const char* KEYS_TITLE = "SETTING KEYS";

// In rows of four.
constexpr std::pair<const char*, PadMask> HOTKEY_BUTTONS[] = {
    {"UP", PAD_MASK_UP}, {"LEFT", PAD_MASK_LEFT}, {"RIGHT", PAD_MASK_RIGHT}, {"DOWN", PAD_MASK_DOWN},
    {"A", PAD_MASK_A},   {"B", PAD_MASK_B},       {"C", PAD_MASK_C},         {"Start", PAD_MASK_START},
    {"X", PAD_MASK_X},   {"Y", PAD_MASK_Y},       {"Z", PAD_MASK_Z},         {"Mode", PAD_MASK_MODE},
};

QString controllers_title() {
    if (!per_game_controls) return "Controllers Settings";
    return qt_text(text_fill("Controllers Settings - [%s]", {rom_name.empty() ? "default" : rom_name}));
}

class ControllersDialog : public Dialog {
public:
    ControllersDialog() : Dialog(controllers_title()) {
        body->addWidget(ports);
        auto* port_row = new QHBoxLayout(ports);
        port_row->setContentsMargins({});
        for (int port = 0; port < PORT_COUNT; port++)
            add_port(port_row, port);

        // Kept because set_asking() reaches the group box through its layout to change the title.
        keys_layout = add_group<QVBoxLayout>(body, KEYS_TITLE);
        QFont bold = prompt->font();
        bold.setBold(true);
        prompt->setFont(bold);
        for (QLabel* label : {prompt, hint}) {
            label->setAlignment(Qt::AlignCenter);
            keys_layout->addWidget(label);
        }

        for (const Phrase& note : CONTROLLER_NOTES)
            body->addWidget(make_paragraph(note.text()));
        add_ok_and_cancel();
        help = add_help("helpjoypads.html");
    }

    // Public, since the caller runs the actions once the dialog has closed with OK.
    Fields fields;

private:
    void add_port(QBoxLayout* parent, int port) {
        auto* form = add_group<QFormLayout>(parent, QString("Port %1").arg(port + 1));
        auto* device = new QComboBox;
        device->addItems({"pad", "teamplayer"});
        add_field(form, "Device", {device});

        const auto players = std::span(PLAYERS).subspan(port * PLAYERS_PER_PORT, PLAYERS_PER_PORT);
        for (const Player& player : players)
            add_player(form, player);

        // Only the record of the port's first player carries the team player flag, so it alone is
        // read and written here.
        int& type = pad_records[players.front().pad].type;
        device->setCurrentIndex((type & PAD_TYPE_TEAM_PLAYER) != 0);
        // Registered after the actions of the players, which assign the whole type and so clear
        // this flag. For six buttons on a team player, the type first becomes PAD_TYPE_SIX_BUTTON,
        // and then the flag is added. In the opposite order it would be lost.
        fields.on_store([device, &type] { type |= device->currentIndex() ? PAD_TYPE_TEAM_PLAYER : 0; });
    }

    void add_player(QFormLayout* form, const Player& player) {
        int& type = pad_records[player.pad].type;
        auto* kind = new QComboBox;
        kind->addItems({"3 buttons", "6 buttons"});
        kind->setCurrentIndex((type & PAD_TYPE_SIX_BUTTON) != 0);
        fields.on_store([kind, &type] { type = kind->currentIndex() ? PAD_TYPE_SIX_BUTTON : 0; });

        // Takes the kind that the box shows at the moment of the click, which need not be stored
        // yet.
        const auto redefine = [this, kind, player] { redefine_keys(player.pad, kind->currentIndex()); };
        add_field(form, QString("Player ") + player.label, {kind, make_button("Redefine Keys", redefine)});
    }

    // The dialog stays alive meanwhile, but all that the mouse can do is to close it.
    void redefine_keys(PadIndex pad, bool six_button) {
        // Disabling `ports` takes the focus away from the button inside it, so the widget is
        // remembered and gets the focus back at the end.
        QWidget* focused = focusWidget();
        set_asking(true, QString("%1 P%2").arg(KEYS_TITLE, PLAYER_NAMES[pad]));
        const auto show_texts = [this](std::string_view prompt_text, std::string_view hint_text) {
            prompt->setText(qt_text(prompt_text));
            hint->setText(qt_text(hint_text));
        };
        // Closing the dialog only hides it, as the caller owns it. The second function then
        // returns true, which tells the key routine that the dialog is gone, and the widgets used
        // below still exist.
        input_redefine_keys({show_texts, [this] { return !isVisible(); }}, pad, six_button);
        set_asking(false, KEYS_TITLE);
        if (focused) focused->setFocus();
    }

    void set_asking(bool asking, const QString& title) {
        ports->setDisabled(asking);
        help->setDisabled(asking);
        // The cast relies on keys_layout being the layout of a group box, as add_group() made it.
        static_cast<QGroupBox*>(keys_layout->parentWidget())->setTitle(title);
    }

    QWidget* const ports = new QWidget;
    QLabel* const prompt = make_label({});
    QLabel* const hint = make_label({});
    QVBoxLayout* keys_layout;
    QPushButton* help;
};

// The check boxes always show one mask, that of `player` and `hotkey`. show_mask() brings it to
// the screen and read_mask() takes it back into the copy.
class HotkeysDialog : public Dialog {
public:
    HotkeysDialog() : Dialog("Configure Hotkeys") {
        auto* player_grid = add_group<QGridLayout>(body, "&Player");
        for (int index = 0; const Player& choice : PLAYERS)
            add_choice(player_grid, index++, players, new QRadioButton(choice.label), choice.pad);
        auto* hotkey_grid = add_group<QGridLayout>(body, "&Hotkey");
        for (int index = 0; index < HOTKEY_COUNT; index++)
            add_choice(hotkey_grid, index, hotkeys, new QRadioButton(QString::number(index + 1)), index);
        auto* button_grid = add_group<QGridLayout>(body, "&Buttons");
        // Button groups are exclusive by default, but a hotkey may press several buttons at once.
        pad_buttons.setExclusive(false);
        for (int index = 0; const auto& [label, mask] : HOTKEY_BUTTONS)
            add_choice(button_grid, index++, pad_buttons, new QCheckBox(label), mask);
        add_ok_and_cancel();

        players.button(player)->setChecked(true);
        show_mask();
        // idClicked reports clicks by the user only, so the setChecked() calls above and in
        // show_mask() do not lead back into select(). A new player starts at the first hotkey.
        connect(&players, &QButtonGroup::idClicked, [this](int chosen) { select(chosen, 0); });
        connect(&hotkeys, &QButtonGroup::idClicked, [this](int chosen) { select(player, chosen); });
    }

    void store() {
        // The mask on the screen reaches the copy only when the selection changes, so the last one
        // has to be fetched here.
        read_mask();
        key_bindings = bindings;
    }

private:
    static void add_choice(QGridLayout* grid, int index, QButtonGroup& group, QAbstractButton* button,
                           int id) {
        constexpr int COLUMNS = 4;
        reserve_characters(button, 10);
        // Fills the grid row by row: index 5 goes to row 1, column 1.
        grid->addWidget(button, index / COLUMNS, index % COLUMNS);
        group.addButton(button, id);
    }

    void select(int new_player, int new_hotkey) {
        // Must come before `player` and `hotkey` change, or the boxes would be written into the
        // mask of the new choice.
        read_mask();
        player = new_player;
        hotkey = new_hotkey;
        show_mask();
    }

    void show_mask() {
        hotkeys.button(hotkey)->setChecked(true);
        // Buttons that the player's controller lacks are greyed and left unchecked. As read_mask()
        // builds the mask from checked boxes alone, such a button also leaves the mask: A and X
        // become just A on a controller without X.
        const int present = pad_buttons_of_type(pad_records[player].type);
        for (QAbstractButton* box : pad_buttons.buttons()) {
            box->setEnabled(pad_buttons.id(box) & present);
            box->setChecked(pad_buttons.id(box) & present & mask());
        }
    }

    void read_mask() {
        mask() = 0;
        for (QAbstractButton* box : pad_buttons.buttons())
            if (box->isChecked()) mask() |= pad_buttons.id(box);
    }

    // A reference into the working copy, so that read_mask() can write through it.
    int& mask() { return bindings[player].hotkey_buttons[hotkey]; }

    std::array<KeyBindings, PAD_COUNT> bindings = key_bindings; // The working copy.
    int player = PAD_1;
    int hotkey = 0;

    // A button's id is its PadIndex, its hotkey's number or its PadMask.
    QButtonGroup players, hotkeys, pad_buttons;
};

} // namespace

void input_controllers_dialog() {
    const PlayersPadTypes own_types;
    ControllersDialog dialog;
    if (dialog.run()) dialog.fields.store();
}

void input_hotkeys_dialog() {
    const PlayersPadTypes own_types;
    HotkeysDialog dialog;
    if (dialog.run()) dialog.store();
}
