// The BIOS on the main 68000: starts the sub 68000, takes the disc's main program from it and runs that.
#include "cd/bios.h"
#include "cd/gate_array.h"

extern const uint16_t sub_bios[], sub_bios_end[];

static void start_sub_cpu(void) {
    MAIN_SUB_CONTROL = SUB_BUS_REQUEST;
    volatile uint16_t* target = MAIN_PRG_WINDOW;
    for (const uint16_t* word = sub_bios; word < sub_bios_end; word++)
        *target++ = *word;
    MAIN_WRITE_PROTECT = 1; // The vectors.
    MAIN_MEMORY_MODE = WORD_RAM_TO_SUB;
    MAIN_SUB_CONTROL = SUB_RUN;
}

static void receive_program(void) {
    volatile uint16_t* target = (volatile uint16_t*)MAIN_PROGRAM;
    for (int sector = 0; sector < PROGRAM_SECTORS; sector++) {
        while (MAIN_CDC_MODE != (CDC_DATA_READY | TO_MAIN_CPU)) {
        }
        for (int word = 0; word < SECTOR_SIZE / 2; word++)
            *target++ = MAIN_HOST_DATA;
    }
}

void boot(void) {
    start_sub_cpu();
    receive_program();
    ((void (*)(void))MAIN_PROGRAM)();
}
