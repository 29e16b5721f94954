// Disc images: an ISO or BIN file for the data track, and beside it a numbered MP3 or WAV file for each
// audio track.
#pragma once

#include "segacd/disc.h"

#include <cstdio>

// Builds the table of contents. False, with no file left open, for what is no image or not a sector long.
bool cdrom_open_image(DiscHeader& header, const Path& path);

void cdrom_close_tracks();

// Null unless the disc has this track as an MP3 file.
std::FILE* cdrom_mp3_file(int track);

// Has the current track played from the drive's position.
void cdrom_image_start_audio();

// Hands the sector at the drive's position to the data controller, and its sound to the mix.
void cdrom_image_read_sector();
