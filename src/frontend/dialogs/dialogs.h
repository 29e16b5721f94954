// The desktop program's dialogs. Each is modal: it returns when it has been closed, and no command or frame
// runs meanwhile.
#pragma once

#include "frontend/dialog_hooks.h"

// These need a game.
void ui_game_genie_dialog();
void cheat_edit_dialog(std::span<const CheatValue> values);
void ramsearch_dialog();
void ui_rom_info_dialog();

void ui_color_adjust_dialog();
void config_options_sheet();
void input_controllers_dialog();
void input_hotkeys_dialog();
void ui_about_dialog();

constexpr DialogHooks DESKTOP_DIALOGS = {
    .game_genie = ui_game_genie_dialog,
    .edit_cheats = cheat_edit_dialog,
    .search_ram = ramsearch_dialog,
    .rom_info = ui_rom_info_dialog,
    .color_adjust = ui_color_adjust_dialog,
    .options = config_options_sheet,
    .controllers = input_controllers_dialog,
    .hotkeys = input_hotkeys_dialog,
    .about = ui_about_dialog,
};
