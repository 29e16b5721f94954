// The Game Genie dialog, the cheat editor and the RAM search. Each works on a copy, of the codes or of the
// console's RAM, which only OK hands back.
#include "frontend/dialogs/dialogs.h"
#include "frontend/dialogs/widgets.h"
#include "frontend/language.h"
#include "frontend/save_commands.h"
#include "savedata/cheat_codes.h"
#include "savedata/ram_search.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QShortcut>

namespace {

// Builds a list of cheat codes, an editor for named RAM values and a search through RAM. The code
// dialog keeps a vector beside its list and hands it over in store(). The two RAM dialogs share a
// base that fetches the image on construction, and edit_ram() stores it back once run() reports
// success. In all three a row number is also the index into the data behind the list, so both must
// change together.
constexpr int MAX_TYPED_CODE = 13;
// Shorter codes are padded to this width so that the names line up: a code of 9 characters gets 11
// spaces. This needs the fixed-pitch font that add_list() sets.
constexpr int CODE_COLUMN_WIDTH = 20;

constexpr Phrase CODE_NOTES[] = {
    {"Game Genie info 1", "Both Game Genie code and Patch code are supported."},
    {"Game Genie info 2", "Highlight a code to activate it."},
    {"Game Genie info 3", "yntax for Game Genie code :  XXXX-XXXX"},
    {"Game Genie info 4", "Syntax for Patch code :  XXXXXX:YYYY    (address:data)"},
};

QListWidget* make_list() {
    auto* list = new QListWidget;
    list->setUniformItemSizes(true); // A search can have tens of thousands of results.
    return list;
}

// Enter in the field presses this button instead of OK, which would drop what has just been typed.
void press_on_enter(QWidget* field, QPushButton* button) {
    auto* shortcut = new QShortcut(field);
    shortcut->setKeys({Qt::Key_Return, Qt::Key_Enter});
    // The shortcut works only while the field itself has the focus, so Enter keeps its usual
    // effect elsewhere in the dialog.
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
}

class GameGenieDialog : public Dialog {
public:
    GameGenieDialog() : Dialog("Game Genie / Patch") {
        const Phrase notes_title("Informations GG", "Informations about GG/Patch codes");
        auto* notes = add_group<QVBoxLayout>(body, notes_title.text());
        for (const Phrase& note : CODE_NOTES)
            notes->addWidget(make_label(note.text()));

        add_entry_form();
        add_list();
        add_ok_and_cancel();
        add_help("helpgamegenie.html");
        // Comes after add_list(), which allows several selected rows. In a list's default mode
        // each enabled code would deselect the one before it.
        for (const CheatCode& code : cheat_codes())
            append(code);
    }

    // The `enabled` flags in `codes` are out of date while the dialog is open. The selection holds
    // the real state, and it is copied here, row by row.
    void store() {
        for (int row = 0; row < list->count(); row++)
            codes[row].enabled = list->item(row)->isSelected();
        cheat_set_codes(codes);
    }

private:
    void add_entry_form() {
        auto* form = new QFormLayout;
        body->addLayout(form);
        code_edit->setMaxLength(MAX_TYPED_CODE);
        name_edit->setMaxLength(CHEAT_NAME_LIMIT);
        add_field(form, "C&ode:", {code_edit});
        add_field(form, "&Name:", {name_edit, add});
        press_on_enter(code_edit, add);
        press_on_enter(name_edit, add);
    }

    void add_list() {
        // A selected row means an enabled code, so any number of rows can be selected, and
        // clearing the selection disables every code without removing one.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        body->addWidget(list, 1);
        const Phrase remove("Remove selected codes", "&Remove selected codes");
        const Phrase disable("Desactive all codes", "&Desactive all codes");
        QHBoxLayout* row = make_row({make_button(remove.text(), [this] { remove_selected(); }),
                                     make_button(disable.text(), [this] { list->clearSelection(); })});
        row->setStretch(1, 1);
        body->addLayout(row);
    }

    // Keeps vector and list in step, for the stored codes as well as for typed ones.
    void append(const CheatCode& code) {
        codes.push_back(code);
        auto* item =
            new QListWidgetItem(qt_text(code.text).leftJustified(CODE_COLUMN_WIDTH) + qt_text(code.name));
        list->addItem(item);
        // Works only once the item is in the list, since the selection belongs to the list and not
        // to the item.
        item->setSelected(code.enabled);
        // Greys the button as soon as the limit is reached, so add_typed_code() needs no check of
        // its own.
        add->setEnabled(codes.size() < CHEAT_CODE_LIMIT);
    }

    void add_typed_code() {
        const std::optional<std::string> text = cheat_typed_code(code_edit->text().toStdString());
        // A text that is no code stays in the field, where it can be corrected.
        if (!text) return;
        append({*text, name_edit->text().trimmed().toStdString()});
        list->scrollToBottom();
        code_edit->clear();
        name_edit->clear();
        code_edit->setFocus();
    }

    void remove_selected() {
        // Goes from the bottom up, so that a removal moves only rows already dealt with. With rows
        // 1 and 2 selected, going down would remove row 1, move the old row 2 into its place and
        // step past it.
        for (int row = list->count() - 1; row >= 0; row--) {
            if (!list->item(row)->isSelected()) continue;
            // takeItem() gives up ownership of the item, so it has to be deleted here.
            delete list->takeItem(row);
            codes.erase(codes.begin() + row);
            add->setEnabled(true);
        }
    }

    std::vector<CheatCode> codes; // Line by line.
    QLineEdit* const code_edit = new QLineEdit;
    QLineEdit* const name_edit = new QLineEdit;
    QPushButton* const add =
        make_button(Phrase("Add code", "Add &code").text(), [this] { add_typed_code(); });
    QListWidget* const list = make_list();
};

// A dialog over a RAM image, with a list to choose a place in it.
class RamDialog : public Dialog {
public:
    using Dialog::Dialog;

    void edit_ram() {
        // Done here and not in the constructor, which runs before the derived class has added its
        // own widgets.
        add_ok_and_cancel();
        if (run()) cheat_ram_store(image);
    }

protected:
    // Fetched once, when the dialog is made. Searching, showing and changing all work on this
    // image.
    Bytes image = cheat_ram_fetch();
    QListWidget* const list = make_list();

    // -1 while nothing is selected.
    int selected_row() const { return list->row(list->selectedItems().value(0)); }
};

// Row n of the list stands for values[n]. The span does not own the values, so the caller's array
// must live as long as the editor.
class CheatEditor : public RamDialog {
public:
    explicit CheatEditor(std::span<const CheatValue> values) : RamDialog("Edit Cheats"), values(values) {
        for (const CheatValue& value : values)
            list->addItem(qt_text(value.name));
        body->addWidget(list, 1);

        auto* form = new QFormLayout;
        body->addLayout(form);
        QPushButton* save_button = make_button("&Save", [this] { save(); });
        // Otherwise the box would add typed text to its own entries on Enter.
        box->setInsertPolicy(QComboBox::NoInsert);
        reserve_characters(box, 28);
        add_field(form, "&Value:", {box, save_button});
        form->addRow(hexadecimal);
        press_on_enter(box, save_button);

        connect(list, &QListWidget::itemSelectionChanged, [this] { show_value(); });
        // Only a click moves the focus on, or the cursor keys could not walk the list.
        connect(list, &QListWidget::itemClicked, [this] {
            // Arriving as if by Tab selects the whole text, so that typing replaces it.
            if (box->isEditable()) box->setFocus(Qt::TabFocusReason);
        });
        // Shows the value in the other base, read afresh from the image, so text that was typed
        // but not saved is lost. Entries of a table do not depend on the base.
        connect(hexadecimal, &QCheckBox::toggled, [this] {
            if (box->isEditable()) show_value();
        });
    }

private:
    const CheatValue* selected() const { return selected_row() < 0 ? nullptr : &values[selected_row()]; }

    // The box has two forms: a fixed choice for a value with a table, and a free text field for
    // one without. With nothing selected it is empty and cannot be edited.
    void show_value() {
        const CheatValue* value = selected();
        box->clear();
        box->setEditable(value && !value->table);
        if (!value) return;
        if (!value->table)
            return box->setEditText(qt_text(cheat_value_text(image, *value, hexadecimal->isChecked())));
        for (const CheatTable::Entry& entry : value->table->entries)
            box->addItem(qt_text(entry.text), entry.value);
        const std::optional<size_t> entry = cheat_value_entry(image, *value);
        // A number in RAM that no entry stands for leaves the box without a choice, and save()
        // then writes nothing.
        box->setCurrentIndex(entry ? int(*entry) : -1);
    }

    // Changes the image only. For a table the number comes from the entry's data, so the label is
    // never parsed.
    void save() {
        const CheatValue* value = selected();
        if (!value) return;
        if (!value->table)
            cheat_ram_poke_text(image, value->offset, box->currentText().toStdString(), value->type);
        else if (box->currentIndex() >= 0)
            cheat_ram_poke(image, value->offset, box->currentData().toUInt(), value->type);
    }

    const std::span<const CheatValue> values;
    QComboBox* const box = new QComboBox;
    QCheckBox* const hexadecimal = new QCheckBox("Show &hexadecimal");
};

class RamSearch : public RamDialog {
public:
    RamSearch() : RamDialog("Search value in RAM") {
        // The boxes' entries follow RAMSEARCH_TYPES in order, because type() uses the current
        // index to look up the table.
        for (const RamSearchType& choice : RAMSEARCH_TYPES)
            type_box->addItem(choice.name);
        auto* form = new QFormLayout;
        body->addLayout(form);
        QPushButton* search_button = make_button("&Search", [this] { search(); });
        reserve_characters(value_edit, 20);
        add_field(form, "&Value", {value_edit, search_button});
        add_field(form, "&Type", {type_box, make_button("&Change", [this] { change(); })});
        press_on_enter(value_edit, search_button);

        body->addWidget(make_caption("&Results (memory address)", list));
        list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        body->addWidget(list, 1);
        body->addWidget(make_button("S&ave results", [this] { ramsearch_save_results(results); }));
        connect(list, &QListWidget::itemSelectionChanged, [this] { show_value(); });
    }

private:
    CheatType type() const { return RAMSEARCH_TYPES[type_box->currentIndex()].type; }
    std::string typed() const { return value_edit->text().toStdString(); }

    void search() {
        std::optional<std::vector<uint32_t>> found = ramsearch_find(image, typed(), type());
        // When the search gives no answer, the former results and rows stay. An empty answer, in
        // contrast, clears the list.
        if (!found) return;
        // Emptied before `results` changes, so that no selected row can point into the new vector,
        // which may be shorter.
        list->clear();
        results = std::move(*found);
        QStringList lines;
        for (const uint32_t offset : results)
            lines << qt_text(ramsearch_result_label(offset));
        list->addItems(lines);
    }

    // Reads the number at the selected address as the chosen type and shows it in decimal, in the
    // same field that search() and change() read.
    void show_value() {
        if (const int row = selected_row(); row >= 0)
            value_edit->setText(QString::number(cheat_ram_peek(image, results[row], type())));
    }

    // The row stays in the list even if its new value no longer matches the search.
    void change() {
        if (const int row = selected_row(); row >= 0)
            cheat_ram_poke_text(image, results[row], typed(), type());
    }

    std::vector<uint32_t> results; // Line by line.
    QLineEdit* const value_edit = new QLineEdit;
    QComboBox* const type_box = new QComboBox;
};

} // namespace

void ui_game_genie_dialog() {
    ui_load_language_list();
    GameGenieDialog dialog;
    if (dialog.run()) dialog.store();
}

void cheat_edit_dialog(std::span<const CheatValue> values) {
    CheatEditor(values).edit_ram();
}

void ramsearch_dialog() {
    RamSearch().edit_ram();
}
