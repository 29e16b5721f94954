// The plug-in host.
#include "frontend/plugin_host.h"

#include "common/folders.h"
#include "common/plugins.h"
#include "machine/rom/image.h"
#include "platform/library.h"

#include <set>

// Loads each library in the plug-in folder, asks it for its interface record and files that record
// by kind for the rest of the program. The lists hold pointers and callbacks that lead into the
// libraries, while the loaded plug-ins own them. Unloading therefore has to empty the lists before
// it releases the owners.
std::vector<const PluginInterface*> plugin_all;

namespace {

struct LoadedPlugin {
    std::string ini_path; // Stands before the library, which may use it until it is gone.
    Library library;
    PluginInterface* record = nullptr; // Set once the plug-in has accepted.

    // The body of a destructor runs before the members are destroyed, so the plug-in is shut down
    // while its library is still loaded.
    ~LoadedPlugin() {
        if (record && record->shutdown) record->shutdown();
    }
};

std::vector<std::unique_ptr<LoadedPlugin>> loaded_plugins;

std::unique_ptr<LoadedPlugin> plugin_load(const Path& file, void* main_window) {
    auto plugin = std::make_unique<LoadedPlugin>();
    plugin->library = library_open(file);
    decltype(&VexaPlugin_GetInterface) get_interface;
    if (!plugin->library || !library_bind(plugin->library, "VexaPlugin_GetInterface", get_interface))
        return nullptr;
    PluginInterface* record = get_interface();
    if (!record) return nullptr;

    plugin->ini_path = config_dir / file.filename().replace_extension(".ini");
    record->module = plugin->library.get();
    record->main_window = main_window;
    record->ini_path = plugin->ini_path.c_str();
    // A refusal leaves the owner's record null, so shutdown is not called for a plug-in that never
    // started.
    if (record->init && !record->init()) return nullptr;
    plugin->record = record;
    return plugin;
}

// False for a kind that Vexa has no use for.
bool file_by_kind(const PluginInterface& record) {
    const ArchiveCallbacks& archive = record.archive;
    switch (record.kind) {
    case PLUGIN_ROM_ARCHIVE:
        rom_archive_plugins.push_back({plugin_parse_filter(archive.filter), archive.is_archive,
                                       archive.open_archive, archive.close_archive, archive.next_entry,
                                       archive.extract_entry});
        return true;
    case PLUGIN_SCREENSHOT: plugin_screenshots.push_back(&record); return true;
    case PLUGIN_VIDEO_CAPTURE: plugin_captures.push_back(&record); return true;
    default: return false;
    }
}

// The set keeps the paths sorted, which gives the same loading order at each start.
std::set<Path> find_libraries() {
    std::set<Path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(plugin_dir, error); entry != end(entry);
         entry.increment(error))
        if (path_has_extension(entry->path(), ".so")) files.insert(entry->path());
    return files;
}

} // namespace

void plugin_scan(void* main_window) {
    for (const Path& file : find_libraries()) {
        auto plugin = plugin_load(file, main_window);
        // A plug-in of an unknown kind has already been initialised; dropping its owner here shuts
        // it down and unloads it.
        if (!plugin || !file_by_kind(*plugin->record)) continue;
        plugin_all.push_back(plugin->record);
        loaded_plugins.push_back(std::move(plugin));
    }
}

void plugin_unload_all() {
    plugin_all.clear();
    plugin_screenshots.clear();
    plugin_captures.clear();
    rom_archive_plugins.clear();
    loaded_plugins.clear();
}
