! Draws a textured plane in perspective, and makes its texture. All take the plane in r14 and the number of
! the picture in r13, and keep only those.

        .equ    UNROLLED, 32

! The sine of r0, with r1 at the table.
        .macro  sine register
        shll2   r0
        shll2   r0
        extu.w  r0,r0
        shlr2   r0
        shlr    r0
        mov.w   @(r0,r1),\register
        .endm

! Rounds the 16.16 number in `from` to a whole one.
        .macro  round from, to
        swap.w  \from,\to
        shll    \to
        swap.w  \from,\to
        exts.w  \to,\to
        movt    r0
        add     r0,\to
        .endm

! The flight sways from side to side. Gives the angle in r0 and the table of sines in r1.
heading:
        load    sines,r1
        mov     r13,r0
        shll2   r0
        sine    r0
        shll2   r0
        shlr8   r0
        shlr    r0
        rts
        exts.w  r0,r0

! A place on the texture is one register: 8.8 bits down in its high half, and 8.8 across in its low half.
draw_plane:
        sts.l   pr,@-r15
        bsr     heading
        nop
        mov     r0,r2
        sine    r11
        load    SINE_STEPS/4,r0
        add     r2,r0
        sine    r12
        mov.l   @(PLANE_TEXTURE,r14),r7
        mov.l   @(PLANE_LINES,r14),r8
        mov.l   @(PLANE_LINE_COUNT,r14),r9
        mov.l   @(PLANE_HORIZON,r14),r10

! A line's scale is its texels per pixel. Its middle lies 256 times as far ahead.
next_line:
        mov.w   @r8+,r1
        muls.w  r1,r11
        sts     macl,r2
        muls.w  r1,r12
        sts     macl,r3
        shll2   r2
        shll2   r3
        round   r2,r1
        round   r3,r5
        shll16  r1
        sub     r1,r5                   ! One pixel to the right.

        shlr8   r2
        extu.w  r2,r4
        shlr8   r3
        mov.l   @(PLANE_SPEED,r14),r0
        muls.w  r0,r13
        sts     macl,r0
        add     r0,r3
        shll16  r3
        add     r3,r4                   ! The middle of the line.
        mov     #WIDTH / 4,r0
        shll    r0
        mul.l   r0,r5
        sts     macl,r0
        add     r0,r4                   ! Its right end, from which it is drawn.

        mov     r10,r6
        mov     #WIDTH / UNROLLED,r2
1:      .rept   UNROLLED
        swap.b  r4,r0                   ! Brings the two whole numbers together.
        swap.w  r0,r0
        shlr8   r0
        extu.w  r0,r0
        mov.b   @(r0,r7),r0
        mov.w   @(r0,r8),r0
        sub     r5,r4
        mov.w   r0,@-r6
        .endr
        dt      r2
        bt      2f
        bra     1b
        nop

2:      add     #SHADES,r8
        add     #SHADES,r8
        mov.l   @(PLANE_LINE_STEP,r14),r0
        dt      r9
        bt/s    3f
        add     r0,r10
        bra     next_line
        nop
3:      lds.l   @r15+,pr
        rts
        nop

! The wave at the low byte of `register`, with r1 at the table.
        .macro  wave register
        extu.b  \register,r0
        mov.b   @(r0,r1),\register
        .endm

        .macro  times factor, register, result
        mov     #\factor,r0
        muls.w  r0,\register
        sts     macl,\result
        .endm

! Makes the texture's next row anew, as four waves that bend each other. Each pass moves them on a little.
stir_row:
        load    waves,r1
        mov.l   @(PLANE_STIRRED,r14),r2
        mov     r2,r0
        add     #1,r0
        mov.l   r0,@(PLANE_STIRRED,r14)
        extu.b  r2,r3
        shlr8   r2                      ! The pass.
        mov     r3,r4
        shll8   r4
        mov.l   @(PLANE_TEXTURE,r14),r0
        add     r0,r4

        times   3,r3,r5                 ! Where each wave stands at the start of the row.
        add     r2,r5
        mov     r5,r6
        wave    r5
        add     r3,r5
        times   5,r3,r7
        times   -6,r3,r8
        add     r2,r8
        mov     #64,r9
        shll2   r9

1:      mov     r5,r10
        wave    r10
        mov     r6,r11
        add     r10,r11
        wave    r11
        mov     r7,r2
        add     r11,r2
        add     r11,r2
        wave    r2
        mov     r8,r3
        add     r2,r3
        sub     r10,r3
        wave    r3
        add     r3,r2
        shar    r2
        add     r10,r2
        add     r11,r2
        mov     r2,r0
        add     #SHADES,r0
        and     #(SHADES - 1) * 2,r0
        mov.b   r0,@r4
        add     #1,r4
        add     #2,r5
        add     #-1,r6
        add     #9,r7
        dt      r9
        bf/s    1b
        add     #13,r8
        rts
        nop
