! The SH-2's benchmark, in the mix of a game: it makes random numbers, sorts them, divides and multiplies
! them through calls, leaves their count in order in r0 and sleeps. It needs 64 KB of RAM from address 0.

        .include "s32x/sh2.inc"

        .equ    NUMBERS, 0x1000
        .equ    COUNT, 400

        .long   start, 0x10000

start:  load    NUMBERS,r8
        load    NUMBERS+COUNT*4,r9
        load    1664525,r2
        mov     #1,r1
        mov     r8,r4
1:      mul.l   r2,r1
        sts     macl,r1
        add     #97,r1
        mov.l   r1,@r4
        add     #4,r4
        cmp/hs  r9,r4
        bf      1b

! An insertion sort: r10 is the next number's place, and r4 the gap that moves down for it.
        mov     r8,r10
sort:   mov.l   @r10,r1
        mov     r10,r4
1:      cmp/eq  r8,r4
        bt/s    2f
        mov     r4,r5
        add     #-4,r5
        mov.l   @r5,r2
        cmp/hi  r1,r2
        bf      2f
        mov.l   r2,@r4
        bra     1b
        mov     r5,r4
2:      add     #4,r10
        cmp/hs  r9,r10
        bf/s    sort
        mov.l   r1,@r4

        mov     #20,r12
rounds: mov     r8,r10
        mov     #0,r11
        mov     #0,r13
1:      mov.l   @r10+,r4
        cmp/hs  r13,r4
        movt    r0
        add     r0,r11
        bsr     project
        mov     r4,r13
        cmp/hs  r9,r10
        bf      1b
        dt      r12
        bf      rounds
        mov     r11,r0
        sleep

! Scales the halves of r4 and divides one by the other, as a perspective does.
project:
        sts.l   pr,@-r15
        mov.l   r8,@-r15
        swap.w  r4,r8
        mov.w   .Lscale,r0
        muls.w  r0,r8
        extu.w  r4,r0
        or      #1,r0
        mov     r0,r5
        sts     macl,r4
        bsr     divide
        shlr8   r4
        mov.l   @r15+,r8
        lds.l   @r15+,pr
        rts
        extu.w  r4,r0
.Lscale:
        .word   300

! r4 over r5, to 16 bits.
divide: shll16  r5
        div0u
        .rept   16
        div1    r5,r4
        .endr
        rts
        rotcl   r4
