// The two kinds of help, both outside programs: the manual, and a help file with a topic for each game.
#pragma once

#include "base/paths.h"

#include <string_view>

extern Path manual_path;
extern Path offline_help_path;

struct ManualPage {
    const char* key;
    const char* label;
    const char* file;
};

// The Help menu's pages, in the order of their commands.
constexpr ManualPage MANUAL_PAGES[] = {
    {"File menu", "&File menu", "helpfilemenu.html"},
    {"Graphics menu", "&Graphics menu", "helpgraphicsmenu.html"},
    {"CPU menu", "&CPU menu", "helpcpumenu.html"},
    {"Sound menu", "&Sound menu", "helpsoundmenu.html"},
    {"Options menu", "&Options menu", "helpoptionmenu.html"},
    {"Netplay", "&Netplay", "helpnetplay.html"},
    {"Mega/Sega CD", "&Mega/Sega CD", "helpmegacd.html"},
    {"FAQ", "&FAQ", "helpfaq.html"},
    {"Shortcuts", "&Defaults keys && Shortcuts", "helpkeys.html"},
};

bool help_has_manual();

// Does nothing without a manual.
void help_show_page(std::string_view file);

// For a dialog's Help button: the same, but a missing manual is explained.
void help_show_dialog_page(std::string_view file);

// The running Genesis game's topic, or without a game the manual's index.
void help_show_context();
