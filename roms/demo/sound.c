// The sound side of the demo: it gives the Z80 its program and lets it run.
#include "demo.h"

extern const uint8_t z80_program[], z80_program_end[];

void sound_start(void) {
    Z80_BUS_REQUEST = 0x100;
    Z80_RESET = 0x100;
    while (Z80_BUS_REQUEST & 0x100) {
    }
    for (int i = 0; i < z80_program_end - z80_program; i++)
        Z80_RAM[i] = z80_program[i];
    Z80_RESET = 0;
    Z80_BUS_REQUEST = 0;
    Z80_RESET = 0x100;
}
