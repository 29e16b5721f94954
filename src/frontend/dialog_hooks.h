// The dialogs that commands open. They lie above the front end, and the desktop program installs them here.
// In a program without a screen each stays as it is, which amounts to cancelling it.
#pragma once

#include "savedata/cheat_editor.h"

struct DialogHooks {
    using Hook = void (*)();

    Hook game_genie = [] {};
    void (*edit_cheats)(std::span<const CheatValue>) = [](std::span<const CheatValue>) {};
    Hook search_ram = [] {};
    Hook rom_info = [] {};
    Hook color_adjust = [] {};
    Hook options = [] {};
    Hook controllers = [] {};
    Hook hotkeys = [] {};
    Hook about = [] {};
};

inline DialogHooks dialog_hooks;
