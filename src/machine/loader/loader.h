// From a file's name to a running console, and back: loading and starting a game, the list of recent
// games, and closing a game with all that it has to save.
#pragma once

#include "base/bytes.h"
#include "common/game.h"
#include "platform/prompts.h"

#include <array>
#include <string>
#include <vector>

// What the loader asks of the front end, which installs its routines here at start-up.
struct LoaderHooks {
    using Hook = void (*)();

    Hook game_started = [] {}; // The time for the game's own keys, and for going to full screen.
    Hook game_closing = [] {}; // Ends the game service's session and a netplay game.
    Hook game_closed = [] {};  // Only for a game that has run, whose `rom_name` still stands.
};

inline LoaderHooks loader_hooks;

extern int use_last_rom_dir;

// What is shown while no game is loaded. The loader minds only the style that needs a console.
extern int intro_style;

enum IntroStyle : int {
    INTRO_NONE, // A black screen, as is any number that is not named here.
    INTRO_LOGO,
    INTRO_STRANGE,
    INTRO_BIOS,
    INTRO_TV,
    INTRO_CIRCLE,
    INTRO_BURN,
    INTRO_SMOKE,
    INTRO_BLANK = 10, // Nothing is drawn.
};

// The most recent first; the list ends at the first empty path.
constexpr int RECENT_ROM_COUNT = 9;
extern std::array<std::string, RECENT_ROM_COUNT> recent_roms;
extern std::array<int, RECENT_ROM_COUNT> recent_rom_types;

void rom_history_add(const Path& path, ConsoleType type);

// Closes the running game and starts this one. Only a path that names no file leaves the old one running.
bool rom_load_by_name(const Path& path);

// The open dialog's filters: all known files, one for each console, the archive plug-ins', and all files.
std::vector<FileFilter> rom_build_open_filter();

// Like rom_load_by_name, but a console's filter forces that console, and a plug-in's that plug-in.
bool rom_load_choice(const FileChoice& choice);

// Closes the running game and starts the CD add-on on the computer's chosen drive.
bool rom_boot_cd();

// Starts a Genesis image that has come from the game service.
bool rom_start_received(std::string_view name, ByteView image);

void rom_close();
