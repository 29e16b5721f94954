// What the demo's two programs agree on. The sub 68000 draws the sea and the disc into word RAM and hands
// that over; the main one copies them to the video chip in two frames and hands it back.
#pragma once

#include "cd/bios.h"
#include "cd/demo/assets.h"
#include "cd/gate_array.h"

#include <stddef.h>

enum {
    CELL_BYTES = 32,
    SEA_CELLS = SCREEN_COLUMNS * SEA_ROWS,
    IMAGE_CELLS = SEA_CELLS + DISC_CELLS * DISC_CELLS
};

// Places in word RAM, behind the artwork. Each image runs down one column of cells after another.
enum { SEA_IMAGE = 0x20000, DISC_IMAGE = SEA_IMAGE + SEA_CELLS * CELL_BYTES, TRACES = 0x28000 };

// The sub 68000's status words.
enum { STATUS_HEADING, STATUS_TRACK, STATUS_LAST_TRACK, STATUS_SECONDS };

enum { FULL_CIRCLE = 1024 };

// The PCM chip's part in the music, which follows the drive's position in the current track.
void bells_start(void);
void bells_play(int32_t sectors);
