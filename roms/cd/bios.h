// What our BIOS asks of a disc, and what it offers to the disc's sub program.
//
// A disc begins with a sector that names it, then its main program and its sub program. Each is loaded
// whole, so that the zeros behind its code clear its variables, and is entered at its first byte.
#pragma once

#include <stdint.h>

enum { SECTOR_SIZE = 2048, SECTORS_PER_SECOND = 75 };
enum { PROGRAM_SECTORS = 2, BOOT_SECTORS = 1 + 2 * PROGRAM_SECTORS };
enum { MAIN_PROGRAM = 0xFF0000, SUB_PROGRAM = 0x6000 };

// The data controller's numbers for them.
enum Destination { TO_MAIN_CPU = 2, TO_SUB_CPU = 3, TO_PCM = 4, TO_PRG_RAM = 5, TO_WORD_RAM = 7 };

// Positions count sectors from the start of the first track. The sub program is given a pointer to this.
struct Bios {
    // Waits until `count` sectors have arrived at `address` of the destination's memory.
    void (*read)(int32_t position, int count, enum Destination destination, uint32_t address);
    void (*play)(int track);
    void (*volatile on_main_interrupt)(void);

    volatile int32_t position;
    int last_track;
    int32_t track_starts[101]; // By number. The lead-out follows the last.
};
