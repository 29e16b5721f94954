// The words in which the menu's tables are written. A row stands for any number of items: none when it is
// hidden, several when it is a group or a numbered range.
#pragma once

#include "platform/menu.h"

#include <functional>
#include <initializer_list>
#include <string_view>

// An item's text: translated by a key, or fixed.
struct MenuLabel {
    MenuLabel(std::string_view key, std::string_view english);
    MenuLabel(const char* key) : MenuLabel(key, key) {}

    static MenuLabel fixed(std::string text);

    // A name from outside, in which "&" is no mnemonic.
    static MenuLabel verbatim(std::string_view name);

    std::string text;

private:
    MenuLabel() = default;
};

struct MenuRow {
    std::vector<MenuItem> items;

    MenuRow when(bool shown) &&;
    MenuRow checked(bool on) &&;
    MenuRow hint(std::string_view keys) &&;

    // Checks the item that sends this command.
    MenuRow selected(int command) &&;
};

using MenuRows = std::initializer_list<MenuRow>;

MenuRow menu_item(int command, const MenuLabel& label);
MenuRow menu_separator();
MenuRow menu_group(MenuRows rows);

// Separators with no item before or after them are dropped.
MenuRow menu_submenu(const MenuLabel& label, MenuRows rows);

// Items whose commands count up from `first`.
MenuRow menu_range(int first, std::initializer_list<MenuLabel> labels);
MenuRow menu_range(int first, size_t count, const std::function<MenuLabel(int index)>& label);
