// The table of accelerators.
#include "frontend/shortcuts.h"

#include "frontend/commands.h"
#include "machine/loader/loader.h"
#include "platform/menu.h"
#include "savedata/settings.h"

// Gathers pairs of a key and a command in one list and hands it over to the menu module in a
// single call. The fixed pairs come first; two loops then add the numbered keys for state slots
// and recent games. Their commands are a first number plus an index, so each block of commands
// must have room for as many entries as its count.
void ui_install_shortcuts() {
    std::vector<Shortcut> shortcuts = {
        {"Ctrl+O", CMD_OPEN_ROM},
        {"Ctrl+C", CMD_CLOSE_ROM},
        {"Ctrl+B", CMD_BOOT_CD},
        {"Ctrl+V", CMD_TOGGLE_CD_TRAY},
        {"Ctrl+N", CMD_NETPLAY},
        {"Ctrl+G", CMD_GAME_GENIE},
        {"Ctrl+E", CMD_EDIT_CHEATS},
        {"Ctrl+S", CMD_PERFECT_SYNC},
        {"Ctrl+P", CMD_CONFIGURATION},
        {"Ctrl+M", CMD_SHOW_MENU},
        {"Ctrl+W", CMD_WAV_LOG},
        {"Ctrl+F5", CMD_SAVE_SRAM},
        {"Tab", CMD_HARD_RESET},
        {"Esc", CMD_PAUSE},
        {"Enter", CMD_NEXT_FRAME},
        {"Alt+Enter", CMD_FULL_SCREEN},
        {"Shift+Backspace", CMD_SCREENSHOT},
        {"F1", CMD_HELP},
        {"F2", CMD_FRAME_SKIP_AUTO},
        {"F3", CMD_FRAME_SKIP_DOWN},
        {"F4", CMD_FRAME_SKIP_UP},
        {"F5", CMD_QUICK_SAVE},
        {"F6", CMD_PREVIOUS_SLOT},
        {"F7", CMD_NEXT_SLOT},
        {"F8", CMD_QUICK_LOAD},
        {"F9", CMD_FAST_BLUR},
        {"F10", CMD_SHOW_FPS},
        {"F11", CMD_PREVIOUS_RENDER_MODE},
        {"F12", CMD_NEXT_RENDER_MODE},
        {"Shift+F2", CMD_STRETCH},
        {"Shift+F3", CMD_VSYNC},
        {"Shift+F5", CMD_SAVE_STATE_AS},
        {"Shift+F8", CMD_LOAD_STATE_AS},
        {"Shift+F9", CMD_SOFTWARE_BLIT},
        {"Shift+F10", CMD_DAC_IMPROVEMENT},
        {"Shift+F11", CMD_PSG_IMPROVEMENT},
        {"Shift+F12", CMD_YM2612_IMPROVEMENT},
    };
    // The digit is the slot itself, so slot 0 is on Shift+0.
    for (int slot = 0; slot < STATE_SLOT_COUNT; slot++)
        shortcuts.push_back({"Shift+" + std::to_string(slot), CMD_STATE_SLOT_FIRST + slot});
    // The list counts from 0 but the keys from 1: Ctrl+1 opens entry 0, the first of the list.
    for (int rom = 0; rom < RECENT_ROM_COUNT; rom++)
        shortcuts.push_back({"Ctrl+" + std::to_string(rom + 1), CMD_RECENT_ROM_FIRST + rom});
    menu_set_shortcuts(shortcuts);
}
