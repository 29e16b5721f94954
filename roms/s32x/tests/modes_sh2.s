! The SH-2s' part of the cartridge that tests the 32X's picture. The master takes its palette by DMA. Then,
! for each word that appears in COMMAND, it draws a buffer, shows it in that mode and clears the word. Line n
! begins at word 256 + 200 n, and word n is n times the command times 31337. The slave plays a square wave.

        .include "s32x/sh2.inc"

        .equ    COMMAND, COMM + 10
        .equ    LINE_WORDS, 200
        .equ    DMA_WORDS_ON_REQUEST, 0x4401    ! From one address to rising ones.
        .equ    DMA_ENDED, 2
        .equ    HALF_WAVE, 25                   ! In samples.

        program master, slave

master: await_release 0
        mov     #FM - 256,r0
        mov.b   r0,@(ADAPTER,gbr)

! The FIFO is left to fill up first, so that the 68000 has to wait.
        load    5000,r0
1:      dt      r0
        bf      1b
        dma_from_fifo PALETTE, 256, DMA_WORDS_ON_REQUEST
2:      mov.l   @(12,r1),r0
        tst     #DMA_ENDED,r0
        bt      2b

next_command:
        mov.w   @(COMMAND,gbr),r0
        tst     r0,r0
        bt      next_command
        mov     r0,r8

        load    31337,r1
        mul.l   r8,r1
        sts     macl,r2
        load    FRAME_BUFFER,r4
        load    0x10000,r5
        bsr     write_series
        mov     #0,r1
        load    LINE_TABLE_WORDS,r1
        load    LINE_WORDS,r2
        load    FRAME_BUFFER,r4
        bsr     write_series
        mov     r1,r5

        mov     r8,r0
        mov.w   r0,@(VIDEO_MODE,gbr)
        mov.w   @(FRAME_CONTROL,gbr),r0
        not     r0,r0
        and     #FS,r0
        mov.w   r0,@(FRAME_CONTROL,gbr)
        mov     #0,r0
        bra     next_command
        mov.w   r0,@(COMMAND,gbr)

! Writes r5 words at r4, from r1 in steps of r2.
write_series:
        mov.w   r1,@r4
        add     r2,r1
        dt      r5
        bf/s    write_series
        add     #2,r4
        rts
        nop

slave:  await_release 4
        load    1045,r0
        mov.w   r0,@(PWM_CYCLE,gbr)
        mov     #5,r0                   ! Each FIFO to its own side.
        mov.w   r0,@(PWM_CONTROL,gbr)
        load    PWM_SILENCE*2,r3
        load    PWM_SILENCE+100,r2
1:      mov     #HALF_WAVE,r1
2:      mov.w   @(PWM_MONO,gbr),r0      ! Negative while the FIFO is full.
        cmp/pz  r0
        bf      2b
        mov     r2,r0
        dt      r1
        bf/s    2b
        mov.w   r0,@(PWM_MONO,gbr)
        neg     r2,r2
        bra     1b
        add     r3,r2
