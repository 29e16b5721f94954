// The debugger. While `debug_mode` names one of its views no frame is emulated: the main loop has it draw
// its screen, and hands it the keys, which step one processor at a time.
#pragma once

enum DebugMode : int {
    DEBUG_OFF,
    DEBUG_MAIN_68000,
    DEBUG_Z80,
    DEBUG_VDP,
    DEBUG_SUB_68000,
    DEBUG_CDC,
    DEBUG_WORD_RAM,
    DEBUG_MASTER_SH2,
    DEBUG_SLAVE_SH2,
    DEBUG_32X_VDP,
};

// Added to a view: the game's picture is shown in its place.
constexpr int DEBUG_SHOW_GAME = 0x100;

// Fills the screen buffer. Registers are read as a program would read them, with all the effects of that.
void dbg_draw_screen();

// Takes a PC scan code without the bit of the extended keys.
void dbg_handle_key(int scan_code);
