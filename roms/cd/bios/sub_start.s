| The sub 68000's vectors, and the ways from its interrupts into C.

        .equ    STACK_TOP, 0x6000

        .macro  handler name, routine
\name:  movem.l d0-d1/a0-a1,-(sp)
        jsr     \routine
        movem.l (sp)+,d0-d1/a0-a1
        rte
        .endm

        .text
        .long   STACK_TOP, boot
        .rept   24
        .long   halt
        .endr
        .long   level_2, halt, level_4
        .rept   35
        .long   halt
        .endr

halt:   bra.s   halt
        handler level_2, on_main_interrupt
        handler level_4, on_drive_status
