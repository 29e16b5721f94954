| The 32X demo's cartridge. The 68000 goes on in scenery.c.

        .include "s32x/cartridge.inc"

        cartridge "VEXA 32X DEMO", "parts/32x_demo_sh2.bin"
