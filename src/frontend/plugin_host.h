// Loads the plug-ins at start-up, files them by kind, and unloads them at exit.
#pragma once

#include "common/vexa_plugin.h"

#include <vector>

// In the order of their loading, which is that of their file names.
extern std::vector<const PluginInterface*> plugin_all;

// `main_window` is handed to each plug-in as the owner of its dialogs.
void plugin_scan(void* main_window);
void plugin_unload_all();
