// The dialogs that commands open. They lie above the front end, and the desktop program installs them here.
// In a program without a screen each stays as it is, which amounts to cancelling it.
#pragma once

struct DialogHooks {
    using Hook = void (*)();

    Hook game_genie = [] {};
    Hook edit_cheats = [] {};
    Hook search_ram = [] {};
    Hook rom_info = [] {};
    Hook color_adjust = [] {};
    Hook options = [] {};
    Hook controllers = [] {};
    Hook hotkeys = [] {};
    Hook about = [] {};
};

inline DialogHooks dialog_hooks;
