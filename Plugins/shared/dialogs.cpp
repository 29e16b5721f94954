// The plug-ins' boxes and settings dialog, in Qt.
#include "shared/dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Shows messages and edits the archive setting in modal Qt windows owned by the plug-in's main
// window. That pointer also decides whether there is a screen: when it is null, messages go to
// standard error and the settings dialog returns at once with the setting unchanged.
QWidget* owner_of(const PluginInterface& plugin) {
    return static_cast<QWidget*>(plugin.main_window);
}

void show_box(const PluginInterface& plugin, QMessageBox::Icon icon, const std::string& title,
              const std::string& text) {
    if (!owner_of(plugin)) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return;
    }
    QMessageBox box(icon, title.c_str(), text.c_str(), QMessageBox::Ok, owner_of(plugin));
    // By default Qt guesses the format, and a text with tags in it, such as a reported path, could
    // be rendered as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void plugin_show_about(const PluginInterface& plugin, const std::string& title, const std::string& text) {
    show_box(plugin, QMessageBox::NoIcon, title, text + "\nBy the Vexa developers.");
}

void plugin_show_warning(const PluginInterface& plugin, const std::string& title, const std::string& text) {
    show_box(plugin, QMessageBox::Warning, title, text);
}

void plugin_edit_archive_settings(const PluginInterface& plugin, const std::string& title,
                                  bool& check_by_extension) {
    if (!owner_of(plugin)) return;
    QDialog dialog(owner_of(plugin));
    dialog.setWindowTitle(QString::fromStdString(title + " Configuration"));

    // Created without a parent: adding it to the layout below makes the dialog its owner, which
    // deletes it on return.
    auto* choice = new QCheckBox("Use extension to identify files.");
    choice->setChecked(check_by_extension);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(choice);
    layout->addWidget(
        new QLabel("  Make rom load a little faster, but if file extesion is different load will fail."));
    layout->addWidget(buttons);

    // exec blocks until the dialog closes. Cancelling leaves the caller's variable alone, and OK
    // changes only that variable; the ini file is written separately, by archive_save_setting.
    if (dialog.exec() == QDialog::Accepted) check_by_extension = choice->isChecked();
}
