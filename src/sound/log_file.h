// The file naming that all sound logs share: the game's name and the first free number, in the folder for
// sound dumps.
#pragma once

#include "base/files.h"
#include "common/folders.h"
#include "common/game.h"

// The extension is given without its dot. Null when no file can be created.
inline File sound_log_create(std::string_view extension) {
    return file_create_numbered(sound_dump_dir, rom_name, extension).file;
}
