// The main window's menu and shortcuts, as plain data. A chosen item or a pressed shortcut arrives as a
// COMMAND event of platform/window.h.
#pragma once

#include "platform/geometry.h"

#include <span>
#include <string>
#include <vector>

struct MenuItem {
    enum class Kind { COMMAND, SUBMENU, SEPARATOR };

    Kind kind = Kind::COMMAND;
    // UTF-8 or Latin-1. "&" marks the mnemonic and "&&" stands for itself; what follows a TAB is shown in a
    // column of its own.
    std::string text{};
    int command = 0;
    bool checked = false;
    std::vector<MenuItem> items{}; // Of a submenu.

    bool operator==(const MenuItem&) const = default;
};

// Replaces the whole menu. Without a bar it is seen only through menu_show_popup.
void menu_install(std::vector<MenuItem> items, bool as_bar);

// Shows the menu at a position on the desktop, and returns when it has closed.
void menu_show_popup(Point position);

struct Shortcut {
    // Any of "Ctrl+", "Alt+" and "Shift+" in this order, then a capital letter, a digit, "F1" to "F12",
    // "Tab", "Esc", "Enter" or "Backspace".
    std::string keys;
    int command = 0;
};

// Shortcuts work whether or not the menu is visible.
void menu_set_shortcuts(std::span<const Shortcut> shortcuts);
