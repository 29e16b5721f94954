// The archive plug-ins' setting and entry names.
#include "shared/archive_plugin.h"

#include "base/ini.h"

namespace {

// Keeps a yes-or-no setting in the plug-in's ini file, off when the key is absent, and copies
// entry names into caller buffers.
constexpr std::string_view SECTION = "Config";
constexpr std::string_view KEY = "Check_File_By_Extension";

} // namespace

bool archive_load_setting(const PluginInterface& plugin) {
    return ini_get_int(ini_load(plugin.ini_path), SECTION, KEY, 0) != 0;
}

void archive_save_setting(const PluginInterface& plugin, bool check_by_extension) {
    ini_store(plugin.ini_path, SECTION, KEY, check_by_extension ? "1" : "0");
}

bool archive_copy_name(std::string_view name, char* buffer, unsigned size) {
    // The NUL needs a byte too: size 4 takes "abc" but refuses "abcd", leaving the buffer
    // untouched.
    if (name.size() >= size) return false;
    buffer[name.copy(buffer, name.size())] = '\0';
    return true;
}
