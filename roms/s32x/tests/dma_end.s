| The 68000's part of the cartridge that tests the end of a DMA transfer on request: once the master says
| that it is ready, it sends WORDS words through the DREQ FIFO, word n being n times WORD_STEP.

        .include "s32x/cartridge.inc"

        .equ    STATE, COMM + 12
        .equ    READY, 1
        .equ    WORDS, 64
        .equ    WORD_STEP, 0x0F0D
        .equ    DREQ_ARMED, 4

        cartridge "DMA END", "parts/32x_dma_end_sh2.bin"

main:   btst    #0,STATE + 1            | READY
        beq.s   main
        move.w  #WORDS,DREQ_LENGTH
        move.b  #DREQ_ARMED,DREQ_CONTROL
        moveq   #0,d0
        moveq   #WORDS - 1,d1
1:      tst.b   DREQ_CONTROL            | The top bit says that the FIFO is full.
        bmi.s   1b
        move.w  d0,FIFO
        add.w   #WORD_STEP,d0
        dbra    d1,1b
2:      bra.s   2b
