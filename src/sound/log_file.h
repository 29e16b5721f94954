// What the sound logs share: files in the folder for sound dumps, named after the game and the first free
// number, and short messages on the screen.
#pragma once

#include "base/files.h"
#include "common/folders.h"
#include "common/game.h"
#include "common/osd.h"

// The extension is given without its dot. Null when no file can be created.
inline File sound_log_create(std::string_view extension) {
    return file_create_numbered(sound_dump_dir, rom_name, extension).file;
}

inline void sound_log_report(std::string_view message) {
    osd_show_message(message, 1000);
}
