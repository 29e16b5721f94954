// Pellin, the plug-in that opens games packed in ARJ archives.
#include "arj/reader.h"
#include "shared/archive_plugin.h"
#include "shared/dialogs.h"

// Adapts the ARJ reader to the callback table at the end. Opening hands out an ArjReader as an
// untyped handle, stepping loads an entry's header into it, and extracting unpacks the entry last
// loaded. The setting read at init chooses how archives are recognised and is stored again at
// shutdown. The table is declared ahead because callbacks that it lists pass it to the shared
// helpers.
extern PluginInterface arj_plugin;

namespace {

constexpr char TITLE[] = "Pellin";

bool arj_check_by_extension = false;

int arj_init() {
    arj_check_by_extension = archive_load_setting(arj_plugin);
    return 1;
}

void arj_shutdown() {
    archive_save_setting(arj_plugin, arj_check_by_extension);
}

void arj_about() {
    plugin_show_about(arj_plugin, TITLE, "Pellin Vexa Plugin.\nGive Vexa support for ARJ compressed ROMs.");
}

void arj_configure() {
    plugin_edit_archive_settings(arj_plugin, TITLE, arj_check_by_extension);
}

void arj_report_error(const std::string& text) {
    plugin_show_warning(arj_plugin, TITLE, text);
}

int arj_is_archive(const char* path) {
    return arj_check_by_extension ? path_has_extension(path, ".arj") : arj_sniff_file(path);
}

void* arj_open_archive(const char* path) {
    auto reader = arj_reader_open(path, arj_report_error);
    // The reader comes back by value, so it moves to the heap to outlive this call. The handle
    // must go to arj_close_archive, which deletes it as the same type.
    return reader ? new ArjReader(std::move(*reader)) : nullptr;
}

int arj_close_archive(void* handle) {
    delete static_cast<ArjReader*>(handle);
    return 1;
}

int arj_next_entry(void* handle, int, char* name, unsigned name_size) {
    ArjReader& reader = *static_cast<ArjReader*>(handle);
    // The header must load before its name is read. A name that does not fit also gives 0, though
    // the reader has then already moved past that entry.
    return arj_read_entry(reader) && archive_copy_name(reader.entry->name, name, name_size);
}

int arj_extract_entry(void* handle, int, const char*, void* buffer, unsigned capacity) {
    return int(arj_decode_entry(*static_cast<ArjReader*>(handle), {static_cast<uint8_t*>(buffer), capacity}));
}

} // namespace

PluginInterface arj_plugin = {
    .kind = PLUGIN_ROM_ARCHIVE,
    .name = "ARJ Compressed ROMs",
    .init = arj_init,
    .shutdown = arj_shutdown,
    .about = arj_about,
    .configure = arj_configure,
    .archive = {"ARJ Compressed ROMs (arj)\0*.arj\0", arj_is_archive, arj_open_archive, arj_close_archive,
                arj_next_entry, arj_extract_entry},
};

PluginInterface* VexaPlugin_GetInterface() {
    return &arj_plugin;
}
