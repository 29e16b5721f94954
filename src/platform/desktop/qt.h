// What code that shows Qt widgets of its own needs of the desktop platform: their parent, and the program's
// texts and paths in Qt's form.
#pragma once

#include "base/paths.h"
#include "base/text.h"
#include "platform/window.h"

#include <QFile>
#include <QString>

class QWidget;

// Null before window_create and after window_destroy.
inline QWidget* qt_main_window() {
    return static_cast<QWidget*>(window_native_handle());
}

// From UTF-8 or Latin-1.
inline QString qt_text(std::string_view text) {
    return QString::fromStdString(text_to_utf8(text));
}

inline QString qt_from_path(const Path& path) {
    return QFile::decodeName(path.c_str());
}

inline Path qt_to_path(const QString& name) {
    return QFile::encodeName(name).toStdString();
}
