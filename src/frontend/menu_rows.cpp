// Turns the rows of the menu's tables into the platform's items.
#include "frontend/menu_rows.h"

#include "base/text.h"
#include "common/host.h"

#include <algorithm>

namespace {

// Builds rows of menu items that nest into a whole menu. The builder functions make a row, the
// modifiers called on a temporary row change its items and pass it on, and a group or submenu
// joins rows into one. A hidden row is simply empty, so joining needs no special case for it, and
// a submenu tidies the separators that hidden rows leave stranded.
bool is_separator(const MenuItem& item) {
    return item.kind == MenuItem::Kind::SEPARATOR;
}

} // namespace

MenuLabel::MenuLabel(std::string_view key, std::string_view english) : text(ui_localize(key, english)) {}

MenuLabel MenuLabel::fixed(std::string text) {
    MenuLabel label;
    label.text = std::move(text);
    return label;
}

MenuLabel MenuLabel::verbatim(std::string_view name) {
    MenuLabel label;
    for (const char character : text_to_utf8(name))
        label.text.append(character == '&' ? 2 : 1, character);
    return label;
}

MenuRow MenuRow::when(bool shown) && {
    if (!shown) items.clear();
    return std::move(*this);
}

MenuRow MenuRow::checked(bool on) && {
    for (MenuItem& item : items)
        item.checked = on;
    return std::move(*this);
}

MenuRow MenuRow::hint(std::string_view keys) && {
    for (MenuItem& item : items)
        item.text.append("\t").append(keys);
    return std::move(*this);
}

// Overwrites the check of each item, so a check set earlier is lost. Submenus are searched too, by
// wrapping their items in a temporary row; the recursion ends at an empty list.
MenuRow MenuRow::selected(int command) && {
    for (MenuItem& item : items) {
        item.checked = item.kind == MenuItem::Kind::COMMAND && item.command == command;
        item.items = MenuRow{std::move(item.items)}.selected(command).items;
    }
    return std::move(*this);
}

MenuRow menu_item(int command, const MenuLabel& label) {
    return {{{.text = label.text, .command = command}}};
}

MenuRow menu_separator() {
    return {{{.kind = MenuItem::Kind::SEPARATOR}}};
}

MenuRow menu_group(MenuRows rows) {
    MenuRow group;
    for (const MenuRow& row : rows)
        group.items.insert(group.items.end(), row.items.begin(), row.items.end());
    return group;
}

MenuRow menu_submenu(const MenuLabel& label, MenuRows rows) {
    std::vector<MenuItem> items;
    // A separator is kept only after a kept item that is not one. Separator, A, separator,
    // separator, B, separator becomes A, separator, B, separator here, and the last one is dropped
    // after the loop.
    for (MenuItem& item : menu_group(rows).items)
        if (!is_separator(item) || (!items.empty() && !is_separator(items.back())))
            items.push_back(std::move(item));
    if (!items.empty() && is_separator(items.back())) items.pop_back();
    return {{{.kind = MenuItem::Kind::SUBMENU, .text = label.text, .items = std::move(items)}}};
}

MenuRow menu_range(int first, std::initializer_list<MenuLabel> labels) {
    return menu_range(first, labels.size(), [&](int index) { return labels.begin()[index]; });
}

MenuRow menu_range(int first, size_t count, const std::function<MenuLabel(int index)>& label) {
    MenuRow range;
    for (int index = 0; index < int(count); index++)
        range.items.push_back({.text = label(index).text, .command = first + index});
    return range;
}
