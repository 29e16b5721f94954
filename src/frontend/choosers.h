// The front end's file choosers, and what must happen before any dialog opens.
#pragma once

#include "platform/prompts.h"

extern int file_type_index; // The filter of the last opened game, counted from 1.

// Silences the sound and leaves full screen, which returns when the window is next activated.
void ui_prepare_for_dialog();

// Each proposes "default" with the request's extension in place of an empty name.
std::optional<Path> ui_open_file_dialog(FileRequest request);
std::optional<Path> ui_save_file_dialog(FileRequest request);

// Asks for a game and starts it. False when none runs as a result.
bool rom_open_dialog();

// "Save config as" and "Load config". False when cancelled or failed.
bool config_save_as_dialog();
bool config_load_dialog();
