// The program as a whole: its start, the turns of its main loop and its end, and the state that they share.
#pragma once

#include "base/paths.h"

#include <string_view>

extern bool app_running; // The main loop goes on.
extern bool app_active;  // The window has the focus, or that does not matter.

// Full screen has been left for a while, and returns when the window is next activated.
extern bool restore_full_screen;

extern int multiple_instances;
extern int thread_priority;
extern int full_screen_on_load;
extern int disable_screen_saver;

constexpr const char* APP_NAME = "Vexa+";
constexpr const char* APP_VERSION = "0.0.9.61";

struct AppOptions {
    Path settings_file; // Empty for the defaults.

    // A tool runs the program, not a player: no settings are kept for the next start, and a loaded game
    // leaves the window as it is.
    bool unattended = false;
};

extern AppOptions app_options;

// The program as a player starts it, from the instance lock to the shutdown. Returns its exit code.
int app_main(std::string_view command_line);

// Creates the window and starts every layer, with `program_dir` and `app_options` as they stand. False when
// there is no screen for the window.
bool ui_create_main_window();

// Closes the game, writes the settings and releases every device.
void ui_shutdown();

// Whether the next turn's work is to play frames of a game.
bool app_is_playing();

// The work of one turn of the main loop: frames of the game, or a picture of whatever holds it up or stands
// in for it.
void app_do_work();
