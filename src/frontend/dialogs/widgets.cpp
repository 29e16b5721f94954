// The parts that the dialogs share.
#include "frontend/dialogs/widgets.h"

#include "common/host.h"
#include "frontend/help.h"

namespace {

// Supplies the frame, the controls and the layout helpers from which dialogs are put together. A
// control made by `Fields` starts from a setting and queues a step that writes it back; the caller
// runs those steps with `store`, while the dialog still exists, if `run` returned true. Widgets
// are created without a parent and get one when their layout joins a dialog.
constexpr int PARAGRAPH_CHARACTERS = 60;

} // namespace

QString Phrase::text() const {
    return qt_text(ui_localize(key, english));
}

Dialog::Dialog(const QString& title) : QDialog(qt_main_window()) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QPushButton* Dialog::add_button(const QString& text, QDialogButtonBox::ButtonRole role, Action action) {
    QPushButton* button = buttons->addButton(text, role);
    // Calling an empty `std::function` throws, so a button without an action gets no connection
    // here and relies on its role.
    if (action) connect(button, &QPushButton::clicked, std::move(action));
    return button;
}

void Dialog::add_ok_and_cancel() {
    add_button("OK", QDialogButtonBox::AcceptRole);
    add_button("Cancel", QDialogButtonBox::RejectRole);
}

// The button keeps the pointer, not a copy of the text, so `manual_page` must outlive the dialog,
// as a string literal does.
QPushButton* Dialog::add_help(const char* manual_page) {
    return add_button("Help", QDialogButtonBox::HelpRole, [=] { help_show_dialog_page(manual_page); });
}

bool Dialog::run() {
    // The Tab key follows the order in which the widgets join the dialog, so the buttons join last.
    layout()->addWidget(buttons);
    // Left to itself, Qt squeezes a dialog with paragraphs into two thirds of the screen.
    setMinimumSize(sizeHint());
    return exec() == Accepted;
}

QCheckBox* Fields::check_box(const QString& text, int& setting) {
    auto* box = new QCheckBox(text);
    box->setChecked(setting);
    // Connected after the first `setChecked`, so the starting state does not count as a change.
    // `changed` is looked up at each signal, so it may be assigned after the controls are made.
    QObject::connect(box, &QCheckBox::toggled, [this] { changed(); });
    on_store([box, &setting] { setting = box->isChecked(); });
    return box;
}

QComboBox* Fields::choice(const QStringList& items, int& setting, int first) {
    auto* box = new QComboBox;
    box->addItems(items);
    box->setCurrentIndex(setting - first);
    QObject::connect(box, &QComboBox::activated, [this] { changed(); });
    on_store([box, &setting, first] {
        // With `first` 1, a setting of 3 selects index 2 and is stored as 1 + 2. A setting of 0
        // gives index -1, no selection, and stays 0.
        if (box->currentIndex() >= 0) setting = first + box->currentIndex();
    });
    return box;
}

void Fields::on_store(Action step) {
    steps.push_back(std::move(step));
}

void Fields::store() const {
    for (const Action& step : steps)
        step();
}

QPushButton* make_button(const QString& text, Action action) {
    auto* button = new QPushButton(text);
    QObject::connect(button, &QPushButton::clicked, std::move(action));
    return button;
}

QLabel* make_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* make_paragraph(const QString& text) {
    QLabel* label = make_label(text);
    label->setWordWrap(true);
    reserve_characters(label, PARAGRAPH_CHARACTERS);
    return label;
}

QLabel* make_caption(const QString& text, QWidget* field) {
    QLabel* label = make_label(text);
    label->setBuddy(field);
    return label;
}

QHBoxLayout* make_row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->setStretch(0, 1);
    return row;
}

void add_field(QFormLayout* form, const QString& label, std::initializer_list<QWidget*> widgets) {
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The caption takes the first widget as its buddy, so the list must not be empty.
    form->addRow(make_caption(label, *widgets.begin()), make_row(widgets));
}

void reserve_characters(QWidget* widget, int count) {
    // Measured in the font the widget has now, so set any other font first.
    widget->setMinimumWidth(count * widget->fontMetrics().horizontalAdvance('0'));
}
