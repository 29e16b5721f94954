// What the archive plug-ins have in common: their one setting, and the handing over of an entry's name.
#pragma once

#include "common/vexa_plugin.h"

#include <string_view>

// The setting tells whether archives are recognised by their extension alone, or else by their contents.
bool archive_load_setting(const PluginInterface& plugin);
void archive_save_setting(const PluginInterface& plugin, bool check_by_extension);

// False when the name and its NUL do not fit.
bool archive_copy_name(std::string_view name, char* buffer, unsigned size);
