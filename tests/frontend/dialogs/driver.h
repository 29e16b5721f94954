// The whole program on Qt's offscreen platform, and a user's hand on the widgets of its dialogs. Widgets are
// found by the texts that the user sees, without their mnemonics.
#pragma once

#include "base/paths.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <functional>

using Script = std::function<void()>;

class DialogTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs `opener`, and `script` once that has opened a dialog. The script must close it.
void with_dialog(const Script& opener, const Script& script);
void with_dialog(int command, const Script& script);

// The routines below work on the dialog in front. Where a text occurs several times, `nth` counts from 0 in
// the order of the Tab key.
QDialog& front_dialog();

QAbstractButton& button(const QString& text, int nth = 0);
void click(const QString& text, int nth = 0);

// The widget that a label is the caption of.
QWidget& captioned(const QString& caption, int nth);

template <class Widget>
Widget& field(const QString& caption, int nth = 0) {
    return dynamic_cast<Widget&>(captioned(caption, nth));
}

template <class Widget>
Widget& nth_widget(int nth = 0) {
    Widget* widget = front_dialog().findChildren<Widget*>().value(nth);
    if (!widget) throw std::runtime_error("no such widget");
    return *widget;
}

void choose(QComboBox& box, const QString& item);

// Whether a label or a frame has this text.
bool shows(const QString& text);

// Presses and releases a key, given by Qt's name for it and by its scan code.
void tap_key(Qt::Key key, int scan_code = 0);

// Answers the file or folder chooser in front.
void choose_path(const Path& path);
