// What is known of the loaded game: the name under which its files are kept, its IPS patch and the fields
// of its cartridge header.
#pragma once

#include "base/paths.h"

#include <string_view>

// The file's name up to its first dot.
void rom_set_name_from_path(const Path& path);

// A disc's title, with spaces in place of all but letters and digits.
void rom_set_name_from_title(std::string_view title);

enum class IpsResult { APPLIED, NO_FILE, NOT_A_PATCH, TRUNCATED };

// Patches the image with the game's file in `ips_dir`. A patch cannot make the image longer.
IpsResult rom_apply_ips();

// Applies the patch, then fills `game_record`. The image must still be in file order.
void rom_read_header();
