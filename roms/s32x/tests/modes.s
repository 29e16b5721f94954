| The 68000's part of the cartridge that tests the 32X's picture: it sends the master a palette through the
| DREQ FIFO. Colour n is n times COLOR_STEP.

        .include "s32x/cartridge.inc"

        .equ    COLOR_STEP, 0x9E37
        .equ    DREQ_ARMED, 4

        cartridge "PIXEL MODES", "parts/32x_modes_sh2.bin"

main:   move.w  #256,DREQ_LENGTH
        move.b  #DREQ_ARMED,DREQ_CONTROL
        moveq   #0,d0
        move.w  #255,d1
1:      tst.b   DREQ_CONTROL            | The top bit says that the FIFO is full.
        bmi.s   1b
        move.w  d0,FIFO
        add.w   #COLOR_STEP,d0
        dbra    d1,1b
2:      bra.s   2b
