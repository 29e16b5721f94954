| The 32X's boot ROM for the 68000. With the adapter on it takes the place of the cartridge's vectors, and
| leads each to its entry in the cartridge's table of jumps.

        .equ    JUMP_TABLE, 0x880200
        .equ    JUMP_SIZE, 6

        .text
        .long   0x01000000              | The stack, at the top of work RAM.
        .set    entry, JUMP_TABLE
        .rept   47
        .long   entry
        .set    entry, entry + JUMP_SIZE
        .endr

| Cartridges call routines from 0xC0 on. Each returns at once.
        .org    0xC0
        .rept   32
        rts
        .endr
