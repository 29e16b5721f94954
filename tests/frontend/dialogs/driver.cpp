// Drives the dialogs from inside their own event loops.
#include "driver.h"

#include "common/folders.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "frontend/dialogs/dialogs.h"
#include "platform/desktop/qt.h"
#include "support/folders.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace {

// Walks Qt's focus chain, a ring that begins and ends at the dialog, so reaching the dialog again
// means that nothing has matched. Labels are in that ring too, which is how captioned() finds
// them.
template <class Widget>
Widget& find_by_text(const QString& text, int nth) {
    QDialog* dialog = &front_dialog();
    for (QWidget* next = dialog->nextInFocusChain(); next != dialog; next = next->nextInFocusChain()) {
        auto* widget = qobject_cast<Widget*>(next);
        // `nth` goes down only on a match of both type and text, since && stops earlier otherwise.
        // With nth = 1 the first match lowers it to 0 and the second is returned.
        if (widget && widget->text().remove('&') == text && nth-- == 0) return *widget;
    }
    throw std::runtime_error("nothing is named " + text.toStdString());
}

} // namespace

void DialogTest::SetUp() {
    // Qt chooses its platform plugin when the application object is built, so this must come
    // before the main window's creation.
    setenv("QT_QPA_PLATFORM", "offscreen", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    setenv("XDG_CONFIG_HOME", scratch_dir().c_str(), true); // Qt's choosers keep a history.
    program_dir = scratch_dir();
    app_options.unattended = true;
    dialog_hooks = DESKTOP_DIALOGS;
    ASSERT_TRUE(ui_create_main_window());
}

void DialogTest::TearDown() {
    ui_shutdown();
}

void with_dialog(const Script& opener, const Script& script) {
    bool opened = false;
    // Context of the timer below. If the opener returns without having run an event loop, its
    // destruction cancels the shot, whose lambda refers to this function's locals.
    QObject scope;
    // A modal dialog keeps `opener` from returning, so the script has to run from the dialog's own
    // event loop. The timer is queued first and fires once that loop turns.
    QTimer::singleShot(0, &scope, [&] {
        opened = true;
        QDialog& dialog = front_dialog();
        // Exceptions must not travel through Qt's event loop, so a failed lookup becomes a test
        // failure here.
        try {
            script();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        EXPECT_FALSE(dialog.isVisible()) << "the dialog is still open";
        // Without this a script that forgot to close its dialog would leave `opener` waiting for
        // good.
        if (dialog.isVisible()) dialog.reject();
    });
    opener();
    EXPECT_TRUE(opened) << "no dialog has opened";
}

void with_dialog(int command, const Script& script) {
    with_dialog([=] { ui_run_command(command); }, script);
}

QDialog& front_dialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) throw std::runtime_error("no dialog is open");
    return *dialog;
}

QAbstractButton& button(const QString& text, int nth) {
    return find_by_text<QAbstractButton>(text, nth);
}

void click(const QString& text, int nth) {
    button(text, nth).click();
}

QWidget& captioned(const QString& caption, int nth) {
    return *find_by_text<QLabel>(caption, nth).buddy();
}

void choose(QComboBox& box, const QString& item) {
    const int index = box.findText(item);
    if (index < 0) throw std::runtime_error("no item " + item.toStdString());
    box.setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choices.
    // Emitting it by hand also reports a choice of the item that is already current.
    Q_EMIT box.activated(index);
}

bool shows(const QString& text) {
    return std::ranges::count(front_dialog().findChildren<QLabel*>(), text, &QLabel::text) > 0 ||
           std::ranges::count(front_dialog().findChildren<QGroupBox*>(), text, &QGroupBox::title) > 0;
}

void tap_key(Qt::Key key, int scan_code) {
    constexpr int NATIVE_CODE_OFFSET = 8;
    QWindow* window = front_dialog().windowHandle();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // The native scan code is the caller's plus 8, so 1 arrives as 9.
        QKeyEvent event(type, key, Qt::NoModifier, scan_code + NATIVE_CODE_OFFSET, 0, 0);
        QApplication::sendEvent(window, &event);
    }
}

void choose_path(const Path& path) {
    // "fileNameEdit" is the object name of the line edit in Qt's own, non-native file dialog.
    front_dialog().findChild<QLineEdit*>("fileNameEdit")->setText(qt_from_path(path));
    front_dialog().accept();
}
