// The folders in which Vexa keeps its files.
#include "common/folders.h"

#include "common/game.h"

Path program_dir;

Path rom_dir;
Path state_dir;
Path sram_dir;
Path sound_dump_dir;
Path screenshot_dir;
Path patch_dir;
Path ips_dir;
Path cheat_dir;
Path config_dir;
Path plugin_dir;

Path game_file(const Path& folder, std::string_view extension) {
    return folder / (rom_name + std::string(extension));
}
