// The disc in the console's drive, whether it is an image or lies in one of the computer's drives.
#pragma once

#include "base/paths.h"

#include <array>
#include <cstdint>

enum CdromSource { CDROM_SOURCE_DRIVE, CDROM_SOURCE_IMAGE };
extern CdromSource cdrom_source;

// The part of the first sector that names the game and its region.
constexpr uint32_t DISC_HEADER_OFFSET = 256;
using DiscHeader = std::array<uint8_t, 512>;

// At the program's start and end.
void cdrom_init();
void cdrom_shutdown();

// Opens the image, or with an empty path the chosen drive, which may be empty. False for a file that is no
// image, which leaves the console's drive without a disc and the header as it was.
bool cdrom_open_disc(DiscHeader& header, const Path& image);

void cdrom_close_disc();
