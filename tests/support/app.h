// The whole program on the headless platform, with scratch_dir as its folder, and a look at its menu.
#pragma once

#include "base/paths.h"
#include "platform/menu.h"

#include <string_view>

// Starts the program with this text as its vexa.ini.
void start_app(std::string_view settings = "");

// The same, and then a cartridge "game.gen" that counts in the long word at 0xFF0000. It stays in the window.
void start_app_with_game(std::string_view settings = "");
Path write_counting_cartridge(const Path& name);

// Each goes through the window's event queue.
void send_command(int command);
void press_shortcut(std::string_view keys);

// Null when no menu holds the command.
const MenuItem* find_menu_item(int command);

// The texts of a menu's items, without separators. The path names it and the menus above it: {"&File"}.
std::vector<std::string> menu_texts(std::initializer_list<std::string_view> path);
