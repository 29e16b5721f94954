| The cartridge's vectors and header, the start-up that leads to main, and the two interrupt handlers.

        .equ    WORK_RAM, 0xFF0000
        .equ    STACK_TOP, 0xFFFFF0
        .equ    VERSION, 0xA10001
        .equ    LICENCE_LOCK, 0xA14000
        .equ    VDP_DATA, 0xC00000
        .equ    VDP_V_COUNTER, 0xC00008

        .macro  field size, text
1:      .ascii  "\text"
        .fill   \size - (. - 1b), 1, ' '
        .endm

        .section .vectors, "a"
        .long   STACK_TOP, reset
        .rept   26
        .long   halt
        .endr
        .long   line_interrupt, halt, frame_interrupt
        .rept   33
        .long   halt
        .endr

        field   16, "SEGA GENESIS"
        field   16, "(C)VEXA"
        field   48, "VEXA DEMO"
        field   48, "VEXA DEMO"
        field   14, "GM 00000000-00"
        .word   0                               | No checksum.
        field   16, "J"
        .long   0, 0x1FFFF, WORK_RAM, 0xFFFFFF
        field   64, ""
        field   16, "JUE"

        .text
reset:  move.w  #0x2700,sr
        moveq   #0x0F,d0                        | All but the first consoles lock the video chip away.
        and.b   VERSION,d0
        beq.s   1f
        move.l  #0x53454741,LICENCE_LOCK
1:      lea     WORK_RAM,a0
2:      clr.w   (a0)+
        cmpa.l  #variables_end,a0
        blo.s   2b
        jsr     main
halt:   bra.s   halt

| The data port stays on the background colour while the picture is drawn. This gives it the next line's.
line_interrupt:
        movem.l d0/a0,-(sp)
        moveq   #0,d0
        move.b  VDP_V_COUNTER,d0
        add.w   d0,d0
        lea     line_colors+2,a0
        move.w  (a0,d0.w),VDP_DATA
        movem.l (sp)+,d0/a0
        rte

frame_interrupt:
        movem.l d0-d1/a0-a1,-(sp)
        jsr     on_vertical_blank
        movem.l (sp)+,d0-d1/a0-a1
        rte

        .section .rodata
        .globl  z80_program, z80_program_end
z80_program:
        .incbin "parts/demo_z80.bin"
z80_program_end:
        .even
