// What the program does about the main window's events: commands, the focus, repainting, the context menu
// and closing.
#pragma once

extern int auto_pause;

// Takes every waiting event and query. Afterwards `app_running` says whether the program goes on.
void ui_handle_events();

// Ends the main loop, unless netplay refuses.
void ui_request_quit();
