// The folders in which Vexa keeps its files. All are absolute once the settings have been read, so
// nothing depends on the working directory.
#pragma once

#include "base/paths.h"

#include <string_view>

extern Path program_dir; // The working directory at start-up.

extern Path rom_dir;
extern Path state_dir;
extern Path sram_dir;
extern Path sound_dump_dir;
extern Path screenshot_dir;
extern Path patch_dir;
extern Path ips_dir;
extern Path cheat_dir;
extern Path config_dir;
extern Path plugin_dir;

// The loaded game's file in a folder: its name followed by `extension`, which is given with its dot.
Path game_file(const Path& folder, std::string_view extension);
