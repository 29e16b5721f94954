| Sets up the video chip's port as games do after a command may have been left half written: a status read
| first, then a whole address. Leaves the word that it reads back from that address in work RAM.

        .equ    VDP_DATA, 0xC00000
        .equ    VDP_CONTROL, 0xC00004
        .equ    WRITE_VRAM_1000, 0x50000000
        .equ    READ_VRAM_1000, 0x10000000
        .equ    RESULT, 0xFF0000

        .include "header.inc"

start:  lea     VDP_DATA, a0
        lea     VDP_CONTROL, a1
        move.w  #0x4000, (a1)           | The first word of a VRAM write, and no second.
        move.w  (a1), d0
        move.l  #WRITE_VRAM_1000, (a1)
        move.w  #0x1234, (a0)
        move.l  #READ_VRAM_1000, (a1)
        move.w  (a0), RESULT
done:   bra.s   done

hint:
vint:   rte
