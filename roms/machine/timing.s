| Counts the 68000's time and its interrupts. Each H-interrupt notes its line and makes the background a
| step redder. The numbers beside the instructions are their cycles in Motorola's manual.

        .equ    VDP_DATA, 0xC00000
        .equ    VDP_CONTROL, 0xC00004
        .equ    V_COUNTER, 0xC00008
        .equ    WRITE_COLOUR_0, 0xC0000000
        .equ    Z80_BUS_REQUEST, 0xA11100

        .equ    ROUNDS, 0xFF0000        | Of the main loop, as of the last V-interrupt.
        .equ    VINTS, 0xFF0004
        .equ    HINT_LINES_END, 0xFF0006
        .equ    GRANT_AT_ONCE, 0xFF0008 | The bus request's status as first read, and as read later.
        .equ    GRANT_LATER, 0xFF0009
        .equ    HINT_LINES, 0xFF0100

        .include "header.inc"

| The test puts its own values into these two register writes.
settings:
        .word   0x8164                  | Display and V-interrupt on.
        .word   0x8AFF                  | The H-interrupt's counter.

start:  lea     Z80_BUS_REQUEST, a0
        moveq   #1, d0
        move.w  #0, (a0)
        move.b  d0, (a0)                | 8
        move.b  (a0), GRANT_AT_ONCE     | 20
        move.b  (a0), GRANT_LATER

        lea     HINT_LINES, a0
        lea     VDP_CONTROL, a1
        lea     VDP_DATA, a2
        move.w  #0x8014, (a1)           | H-interrupt on.
        move.l  settings(pc), (a1)
        move.w  #0x2000, sr

loop:   addq.l  #1, d0                  | 8
        bra.s   loop                    | 10

hint:   move.b  V_COUNTER, (a0)+        | 20, after 44 for the interrupt
        addq.w  #2, d1                  | 4
colour: move.l  #WRITE_COLOUR_0, (a1)   | 20
        move.w  d1, (a2)                | 8
        rte                             | 20

vint:   move.l  d0, ROUNDS              | 20, after 44 for the interrupt
        addq.w  #1, VINTS               | 20
        move.w  a0, HINT_LINES_END      | 16
        lea     HINT_LINES, a0          | 12
        moveq   #0, d1                  | 4
        bra.s   colour                  | 10
