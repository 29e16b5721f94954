// The desktop's message boxes and file choosers.
#include "platform/prompts.h"

#include "platform/desktop/qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>

namespace {

// A prompt that a dialog asks for stands in front of that dialog.
QWidget* owner() {
    QWidget* dialog = QApplication::activeModalWidget();
    // Null while there is neither a dialog nor a main window.
    return dialog ? dialog : qt_main_window();
}

QMessageBox::Icon box_icon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::INFORMATION: return QMessageBox::Information;
    case PromptIcon::WARNING: return QMessageBox::Warning;
    case PromptIcon::ERROR: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

// Qt wants "Description (*.a *.b)". Some desktops' choosers mind the case, so they get both.
QString name_filter(const FileFilter& filter) {
    // "*.abc;*.De" becomes "*.abc *.ABC *.de *.DE". "*.*" must become "*", or files without a dot
    // would be left out.
    QStringList patterns;
    for (const QString& pattern : qt_text(filter.patterns).split(';', Qt::SkipEmptyParts)) {
        if (pattern == "*.*")
            patterns << "*";
        else
            patterns << pattern.toLower() << pattern.toUpper();
    }
    return qt_text(filter.description) + " (" + patterns.join(' ') + ")";
}

// Climbs until a folder exists: if only /a is there, /a/b/c leads to /a/b and then /a. The root
// and an empty path have no relative part, which ends the loop. The error code keeps a folder that
// cannot be examined from throwing; it counts as missing.
Path nearest_existing_folder(Path folder) {
    std::error_code error;
    while (folder.has_relative_path() && !std::filesystem::is_directory(folder, error))
        folder = folder.parent_path();
    return folder;
}

std::optional<FileChoice> choose_file(const FileRequest& request, QFileDialog::AcceptMode mode) {
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters << name_filter(filter);

    QFileDialog dialog(owner(), qt_text(request.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
    dialog.setDefaultSuffix(qt_text(request.default_extension));
    dialog.setDirectory(qt_from_path(nearest_existing_folder(request.folder)));
    dialog.setNameFilters(filters);
    // value() gives an empty string for an index outside the list, where operator[] would fail.
    // The filters must be set before one of them can be selected.
    dialog.selectNameFilter(filters.value(request.filter_index));
    dialog.selectFile(qt_from_path(request.name));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The chosen filter is found again by its text, so of two with equal texts the first is
    // reported. One that is not in the list gives -1, which becomes 0.
    return FileChoice{qt_to_path(dialog.selectedFiles().front()),
                      std::max(int(filters.indexOf(dialog.selectedNameFilter())), 0)};
}

} // namespace

void prompt_message(std::string_view text, std::string_view caption, PromptIcon icon) {
    // Without a main window there may be no QApplication either, and a message box needs one, so
    // the text goes to the terminal.
    if (!qt_main_window()) {
        std::fputs(text_fill("%s: %s\n", {caption, text}).c_str(), stderr);
        return;
    }
    QMessageBox box(box_icon(icon), qt_text(caption), qt_text(text), QMessageBox::Ok, owner());
    // Otherwise Qt would guess the format, and text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<FileChoice> prompt_open_file(const FileRequest& request) {
    return choose_file(request, QFileDialog::AcceptOpen);
}

std::optional<FileChoice> prompt_save_file(const FileRequest& request) {
    // On a new installation the folder is still to be made; the file must not land beside it.
    std::error_code error;
    // A failure is not reported here: choose_file then opens the nearest folder that does exist.
    std::filesystem::create_directories(request.folder, error);
    return choose_file(request, QFileDialog::AcceptSave);
}
