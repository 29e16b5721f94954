| A sub 68000 program, loaded at the start of PRG-RAM: starts a graphics job of two lines without pixels, and
| notes at once whether the unit is busy and whether its interrupt has come, then waits for the interrupt.
| Programs count on a job that still runs when the write that starts it is done.

        .equ    STACK_TOP, 0x6000
        .equ    INTERRUPT_MASK, 0xFF8033
        .equ    MASK_GRAPHICS, 1 << 1
        .equ    GRAPHICS, 0xFF8058      | Stamp size, map, last cell row, image, offset, width, height, traces.
        .equ    TRACES, 0x8000 / 4      | Counted in 4 bytes of word RAM.

        .equ    STATE_AT_ONCE, 0x1000   | The stamp size register, with its busy bit.
        .equ    INTERRUPTS_AT_ONCE, 0x1002
        .equ    INTERRUPTS, 0x1004

        .long   STACK_TOP, start
        .org    0x64
        .long   graphics_done           | Level 1.

        .org    0x100
start:  move.b  #MASK_GRAPHICS, INTERRUPT_MASK
        lea     GRAPHICS, a0
        clr.w   (a0)+                   | 16-pixel stamps in a map of one screen, which clips.
        clr.w   (a0)+
        clr.w   (a0)+
        clr.w   (a0)+
        clr.w   (a0)+
        clr.w   (a0)+                   | No pixels to a line.
        move.w  #2, (a0)+               | Two lines.
        move.w  #0x2000, sr
        move.w  #TRACES, (a0)
        move.w  GRAPHICS, STATE_AT_ONCE
        move.w  INTERRUPTS, INTERRUPTS_AT_ONCE
wait:   tst.w   INTERRUPTS
        beq.s   wait
stop:   bra.s   stop

graphics_done:
        addq.w  #1, INTERRUPTS
        rte
