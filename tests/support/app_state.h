// The whole program's state, kept fresh for each test (see fresh.h): a window that a test opened is shut
// down after it, as the program ends, and every layer's settings are put back. One file of each test
// program that links the front end includes this header.
#pragma once

#include "frontend/app.h"
#include "frontend/choosers.h"
#include "frontend/config.h"
#include "frontend/events.h"
#include "frontend/game_service.h"
#include "frontend/help.h"
#include "frontend/input.h"
#include "frontend/language.h"
#include "frontend/menu.h"
#include "frontend/netplay.h"
#include "support/machine_state.h"
#include "support/savedata_state.h"
#include "support/video_state.h"

inline const AfterEachTest app_shut_down([] {
    if (headless_window.visible) ui_shutdown();
});

inline const FreshState app_state{
    app_running,     app_active,          restore_full_screen,  multiple_instances,
    thread_priority, full_screen_on_load, disable_screen_saver, app_options,
    file_type_index, per_game_controls,   auto_pause,           netsvc_keepalive_interval,
    manual_path,     offline_help_path,   key_bindings,         input_scripted_buttons,
    language_index,  show_menu,           netplay_available,    netplay_game_running};
