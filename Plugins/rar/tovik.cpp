// Tovik, the plug-in that opens games packed in RAR archives. It is thin glue over libunarr, which reads
// archives up to RAR 4, solid ones included, but cannot decrypt.
#include "base/files.h"
#include "shared/archive_plugin.h"
#include "shared/dialogs.h"

#include <unarr.h>

extern PluginInterface rar_plugin;

namespace {

constexpr char TITLE[] = "Tovik";
constexpr std::string_view SIGNATURE = {"Rar!\x1A\x07\0", 7};
constexpr std::string_view OLD_SIGNATURE = "RE~^";

// An entry is unpacked in chunks of this size, and a chunk is stored only if it fits whole.
constexpr size_t UNPACK_CHUNK_SIZE = 0x10000;

bool rar_check_by_extension = false;

struct RarHandle {
    std::unique_ptr<ar_stream, decltype(&ar_close)> stream{nullptr, ar_close};
    std::unique_ptr<ar_archive, decltype(&ar_close_archive)> archive{nullptr, ar_close_archive};
};

ar_archive* archive_of(void* handle) {
    return static_cast<RarHandle*>(handle)->archive.get();
}

int rar_init() {
    rar_check_by_extension = archive_load_setting(rar_plugin);
    return 1;
}

void rar_shutdown() {
    archive_save_setting(rar_plugin, rar_check_by_extension);
}

void rar_about() {
    plugin_show_about(rar_plugin, TITLE, "Tovik Vexa Plugin.\nGive Vexa support for RAR compressed ROMs.");
}

void rar_configure() {
    plugin_edit_archive_settings(rar_plugin, TITLE, rar_check_by_extension);
}

int rar_is_archive(const char* path) {
    if (rar_check_by_extension) return path_has_extension(path, ".rar");
    const auto start = file_read(path, SIGNATURE.size());
    return start && start->size() == SIGNATURE.size() &&
           (text_of(*start) == SIGNATURE || text_of(*start).starts_with(OLD_SIGNATURE));
}

void* rar_open_archive(const char* path) {
    auto handle = std::make_unique<RarHandle>();
    handle->stream.reset(ar_open_file(path));
    if (handle->stream) handle->archive.reset(ar_open_rar_archive(handle->stream.get()));
    return handle->archive ? handle.release() : nullptr;
}

int rar_close_archive(void* handle) {
    delete static_cast<RarHandle*>(handle);
    return 1;
}

int rar_next_entry(void* handle, int, char* name, unsigned name_size) {
    if (!ar_parse_entry(archive_of(handle))) return 0;
    const char* entry_name = ar_entry_get_name(archive_of(handle));
    return entry_name && archive_copy_name(entry_name, name, name_size);
}

// An entry larger than the buffer gives the chunks before the first that does not fit. The rest is still
// unpacked, for the check at its end.
int rar_extract_entry(void* handle, int, const char*, void* buffer, unsigned capacity) {
    ar_archive* archive = archive_of(handle);
    const std::span room(static_cast<uint8_t*>(buffer), capacity);
    Bytes dropped;
    size_t stored = 0;
    bool full = false;
    for (size_t left = ar_entry_get_size(archive); left > 0;) {
        const size_t chunk = std::min(left, UNPACK_CHUNK_SIZE);
        // No later chunk may fill the gap that a dropped one leaves.
        full = full || chunk > room.size() - stored;
        if (full) dropped.resize(chunk);
        if (!ar_entry_uncompress(archive, full ? dropped.data() : &room[stored], chunk)) return 0;
        if (!full) stored += chunk;
        left -= chunk;
    }
    return int(stored);
}

} // namespace

PluginInterface rar_plugin = {
    .kind = PLUGIN_ROM_ARCHIVE,
    .name = "RAR Compressed ROMs",
    .init = rar_init,
    .shutdown = rar_shutdown,
    .about = rar_about,
    .configure = rar_configure,
    .archive = {"RAR Compressed ROMs (rar)\0*.rar\0", rar_is_archive, rar_open_archive, rar_close_archive,
                rar_next_entry, rar_extract_entry},
};

PluginInterface* VexaPlugin_GetInterface() {
    return &rar_plugin;
}
