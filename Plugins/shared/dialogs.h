// The boxes and the settings dialog that the plug-ins share. `title` is the library's name. When Vexa runs
// without a screen, a box goes to standard error and a dialog is cancelled.
#pragma once

#include "common/vexa_plugin.h"

#include <string>

// Adds the credits as a last line.
void plugin_show_about(const PluginInterface& plugin, const std::string& title, const std::string& text);

void plugin_show_warning(const PluginInterface& plugin, const std::string& title, const std::string& text);

// The archive plug-ins' one setting. It changes only when the user presses OK.
void plugin_edit_archive_settings(const PluginInterface& plugin, const std::string& title,
                                  bool& check_by_extension);
