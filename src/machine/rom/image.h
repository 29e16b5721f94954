// Gets a game's image out of its file, be that plain, gzip, zip or an archive that a plug-in reads, and
// tells from its contents and its extension which console it is for.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"
#include "common/game.h"
#include "platform/prompts.h"

#include <vector>

// What the loader uses of an archive plug-in.
struct ArchivePlugin {
    std::vector<FileFilter> filters;
    int (*is_archive)(const char* path);
    void* (*open_archive)(const char* path);
    int (*close_archive)(void* archive);
    int (*next_entry)(void* archive, int index, char* name, unsigned name_size);
    int (*extract_entry)(void* archive, int index, const char* name, void* buffer, unsigned capacity);
};

// In the order in which they are asked. The plug-in host keeps the list.
extern std::vector<ArchivePlugin> rom_archive_plugins;

// In an image of raw sectors, this much comes before each sector's data.
constexpr size_t RAW_SECTOR_HEADER_SIZE = 16;

// Tells the two kinds of disc image by the file's first bytes. CONSOLE_TYPE_NONE for anything else.
ConsoleType rom_detect_disc(ByteView head);

// Loads a cartridge's image as it stands in the file; a disc is only recognised. Without a plug-in given,
// the first that knows the file reads it. A failure gives CONSOLE_TYPE_NONE and changes nothing.
ConsoleType rom_detect_and_load(const Path& path, const ArchivePlugin* plugin);

// Makes `image` the loaded one, with nothing but zeros behind it. False when it is empty or too long.
bool rom_install(ByteView image);

// Loads a cartridge's or a boot ROM's image, interleaved or not, without starting it.
bool rom_load_image(const Path& path);

// Drops the copier's header and puts the odd and even bytes of each 16 KB block back in turn.
void rom_deinterleave_smd();

// Drops the header that a copier put before a Master System or Game Gear image, if there is one.
void rom_drop_copier_header();
