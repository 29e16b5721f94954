| Keeps a record of all that a state or a movie must bring back. Once a frame it folds pad 1's buttons into a
| hash, counts the frame in work RAM and in SRAM, and paints with the hash. In between it lies stopped.

        .equ    FRAMES, 0xFF0000        | Long.
        .equ    HASH, 0xFF0004          | Long; turned left by five bits before each frame's buttons are added.
        .equ    SRAM_SEEN, 0xFF0008     | Byte; the SRAM's counter as last read.
        .equ    SRAM_COUNTER, 0x200001

        .equ    PAD, 0xA10003
        .equ    TH, 0x40
        .equ    VDP_DATA, 0xC00000
        .equ    VDP_CONTROL, 0xC00004

        .include "machine/header.inc"

start:  move.w  #0x8164, VDP_CONTROL    | The display and the V-interrupt are on.
        move.w  #0x8C81, VDP_CONTROL    | 320 pixels.
        move.w  #0x8F02, VDP_CONTROL
        lea     PAD, a0
sleep:  stop    #0x2000
        bra.s   sleep

| Gathers the buttons of a six-button pad in d0, as MXYZ SACB RLDU with a 1 for each that is released.
vint:   move.b  #TH, (a0)
        moveq   #0x3F, d0
        and.b   (a0), d0
        move.b  #0, (a0)
        moveq   #0x30, d1
        and.b   (a0), d1
        lsl.w   #2, d1
        or.w    d1, d0
        move.b  #TH, (a0)
        move.b  #0, (a0)
        move.b  #TH, (a0)
        moveq   #0x0F, d1
        and.b   (a0), d1
        lsl.w   #8, d1
        or.w    d1, d0
        move.b  #0, (a0)

        rol.l   #5, d7                  | The hash lives in a register, so that those count too.
        add.l   d0, d7
        move.l  d7, HASH
        addq.l  #1, FRAMES
        addq.b  #1, SRAM_COUNTER
        move.b  SRAM_COUNTER, SRAM_SEEN

        move.l  #0x40000000, VDP_CONTROL | The first row of the pattern that fills both planes.
        move.l  d7, VDP_DATA
        move.w  FRAMES + 2, d1          | And each of its sixteen colours in turn.
        and.w   #15, d1
        add.w   d1, d1
        or.w    #0xC000, d1
        move.w  d1, VDP_CONTROL
        move.w  #0, VDP_CONTROL
        move.w  d7, VDP_DATA
hint:   rte
