! The 32X demo: a flight over the sea at sunset. The master draws the sky and swaps the buffers, the slave
! draws the sea and plays the music. Neither idles: whoever has to wait stirs its texture meanwhile.

        .include "demo.inc"

        .equ    PWM_LEVEL, 6

        program master, slave, music_interrupt

! In both, r14 is the plane and r13 the number of the picture.
master: await_release 0
        load    sky,r14
        bsr     make_texture
        mov     #0,r13
        mov     #FM - 256,r0
        mov.b   r0,@(ADAPTER,gbr)
        bsr     write_line_table        ! While the picture is blank, a swap takes effect at once.
        mov     #FS,r4
        bsr     write_line_table
        mov     #0,r4
        mov     #MODE_DIRECT,r0
        mov.w   r0,@(VIDEO_MODE,gbr)

next_sky:
        add     #1,r13
        exts.w  r13,r13
        mov     r13,r0
        bsr     draw_plane
        mov.w   r0,@(PICTURE,gbr)
        bra     2f
        nop
1:      bsr     stir_row
        nop
2:      mov.w   @(SEA_DRAWN,gbr),r0
        cmp/eq  r13,r0
        bf      1b

        bsr     heading
        nop
        mov.w   r0,@(HEADING,gbr)
        mov     r13,r0
        and     #FS,r0
        mov.w   r0,@(FRAME_CONTROL,gbr)
3:      bsr     stir_row
        nop
        mov.w   @(FRAME_CONTROL,gbr),r0
        xor     r13,r0
        tst     #FS,r0
        bf      3b
        bra     next_sky
        nop

slave:  await_release 4
        bsr     music_start
        nop
        mov     #(PWM_LEVEL - 1) << 4,r0
        ldc     r0,sr
        load    sea,r14
        bsr     make_texture
        mov     #0,r13

next_sea:
        bsr     stir_row
        nop
        mov.w   @(PICTURE,gbr),r0
        cmp/eq  r13,r0
        bt      next_sea
        bsr     draw_plane
        mov     r0,r13
        mov     r13,r0
        bra     next_sea
        mov.w   r0,@(SEA_DRAWN,gbr)

make_texture:
        sts.l   pr,@-r15
1:      bsr     stir_row
        nop
        mov.l   @(PLANE_STIRRED,r14),r0
        tst     #255,r0
        bf      1b
        lds.l   @r15+,pr
        rts
        nop

! Shows buffer r4 and writes the other's table, in which all the lines of the borders are one black line.
write_line_table:
        mov     r4,r0
        mov.w   r0,@(FRAME_CONTROL,gbr)
        load    FRAME_BUFFER,r4
        load    LINE_TABLE_WORDS,r5     ! The black line.
        load    WIDTH,r6
        load    SKY_LINES+SEA_LINES,r7
        mov     r5,r3
        mov     r5,r2
        mov     #-BORDER_LINES,r1
1:      cmp/hs  r7,r1
        bt/s    2f
        mov     r5,r0
        add     r6,r3
        mov     r3,r0
2:      mov.w   r0,@r4
        add     #2,r4
        dt      r2
        bf/s    1b
        add     #1,r1
        rts
        nop

        .balign 4
sky:    .long   0x06010000, sky_lines, SKY_LINES, FIRST_LINE + SKY_LINES * WIDTH * 2, -WIDTH * 2, 70, 0
sea:    .long   0x06020000, sea_lines, SEA_LINES, FIRST_LINE + (SKY_LINES + 1) * WIDTH * 2, WIDTH * 2, 200, 0

        .include "planes.s"
        .include "music.s"
        .include "tables.s"
