// What the dialogs are made of: their frame, translated texts, a few layouts, and controls that stand for
// settings. Every widget belongs to the dialog that it is laid out in.
#pragma once

#include "platform/desktop/qt.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

using Action = std::function<void()>;

// A text of the language file.
struct Phrase {
    constexpr Phrase(const char* key, const char* english) : key(key), english(english) {}
    constexpr Phrase(const char* english) : Phrase(english, english) {}

    QString text() const;

    const char* key;
    const char* english;
};

// A body above a row of buttons. It opens centred over the main window, and cannot be made smaller than its
// texts need.
class Dialog : public QDialog {
public:
    explicit Dialog(const QString& title);

    // A button whose role is to accept or to reject also closes the dialog. Enter presses one that accepts.
    QPushButton* add_button(const QString& text, QDialogButtonBox::ButtonRole role, Action action = nullptr);
    void add_ok_and_cancel();
    QPushButton* add_help(const char* manual_page);

    // True when the dialog was accepted.
    bool run();

    QVBoxLayout* const body = new QVBoxLayout;

private:
    QDialogButtonBox* const buttons = new QDialogButtonBox;
};

// Makes controls that start from a setting and leave it alone until `store`.
class Fields {
public:
    QCheckBox* check_box(const QString& text, int& setting);

    // The items stand for the values from `first` on. Another value selects none, and is then kept.
    QComboBox* choice(const QStringList& items, int& setting, int first = 0);

    // Adds a step to `store`, after those that are there.
    void on_store(Action step);
    void store() const;

    // Called when the user changes a control.
    Action changed = [] {};

private:
    std::vector<Action> steps;
};

QPushButton* make_button(const QString& text, Action action);

// Shows a text as it stands, whatever markup it seems to hold.
QLabel* make_label(const QString& text);

// The same, broken into lines.
QLabel* make_paragraph(const QString& text);

// A label whose mnemonic leads to `field`.
QLabel* make_caption(const QString& text, QWidget* field);

// Side by side. The first takes the spare room.
QHBoxLayout* make_row(std::initializer_list<QWidget*> widgets);

// A row of a form, with a caption for the first of the widgets.
void add_field(QFormLayout* form, const QString& label, std::initializer_list<QWidget*> widgets);

// Adds a titled frame to `parent`, and returns the layout inside it.
template <class Layout>
Layout* add_group(QBoxLayout* parent, const QString& title) {
    auto* group = new QGroupBox(title);
    parent->addWidget(group);
    return new Layout(group);
}

// Keeps a widget wide enough for so many digits.
void reserve_characters(QWidget* widget, int count);
