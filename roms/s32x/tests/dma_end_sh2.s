! The SH-2s' part of the cartridge that tests the end of a DMA transfer on request. The master has channel 0
! take the DREQ FIFO's words into SDRAM, with the end interrupt on, says that it is READY and waits for
! ENDED, which only the interrupt's handler sets. Then it adds SEEN. The slave does nothing.

        .include "s32x/sh2.inc"

        .equ    STATE, COMM + 12
        .equ    CONTROL, COMM + 14
        .equ    READY, 1
        .equ    ENDED, 2
        .equ    SEEN, 4
        .equ    WORDS, 64
        .equ    BUFFER, SDRAM + 0x10000

        .equ    IPRA, 0xFFFFFEE2
        .equ    VCRDMA0, 0xFFFFFFA0
        .equ    DMA_LEVEL_15, 0x0F00
        .equ    DMA_END_VECTOR, 68
        .equ    DMA_WORDS_ON_REQUEST, 0x4405    ! From one address to rising ones, and interrupt at the end.
        .equ    ONLY_LEVEL_15, 14 << 4

        program master, slave
        .long   dma_end                 ! Vector DMA_END_VECTOR, right after the PWM's.

master: await_release 0
        load    IPRA,r1
        load    DMA_LEVEL_15,r0
        mov.w   r0,@r1
        load    VCRDMA0,r1
        mov     #DMA_END_VECTOR,r0
        mov.l   r0,@r1
        dma_from_fifo BUFFER, WORDS, DMA_WORDS_ON_REQUEST
        load    ONLY_LEVEL_15,r0
        ldc     r0,sr

        mov     #READY,r0
        mov.w   r0,@(STATE,gbr)
1:      mov.w   @(STATE,gbr),r0
        tst     #ENDED,r0
        bt      1b
        or      #SEEN,r0
        mov.w   r0,@(STATE,gbr)
2:      bra     2b
        nop

! The channel's control goes to CONTROL as the interrupt finds it. Clearing it takes the end flag back, as
! the interrupt asks.
dma_end:
        mov.l   r0,@-r15
        mov.l   r1,@-r15
        load    DMA_CHANNEL_0,r1
        mov.l   @(12,r1),r0
        mov.w   r0,@(CONTROL,gbr)
        mov     #0,r0
        mov.l   r0,@(12,r1)
        mov.w   @(STATE,gbr),r0
        or      #ENDED,r0
        mov.w   r0,@(STATE,gbr)
        mov.l   @r15+,r1
        mov.l   @r15+,r0
        rte
        nop

slave:  await_release 4
1:      bra     1b
        nop
