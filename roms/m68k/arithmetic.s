| The routines that gcc calls for what a 68000 cannot do in one instruction. The compiler's own library is
| built for later processors. Arguments are on the stack; d0, d1, a0 and a1 are free; the result is in d0.

        .text
        .globl  __mulsi3, __udivsi3, __umodsi3, __divsi3, __modsi3, memcpy, memset

| The product of the low words, plus the two cross products moved up a word.
__mulsi3:
        move.w  4(sp),d0
        mulu.w  10(sp),d0
        move.w  6(sp),d1
        mulu.w  8(sp),d1
        add.w   d1,d0
        swap    d0
        clr.w   d0
        move.w  6(sp),d1
        mulu.w  10(sp),d1
        add.l   d1,d0
        rts

__udivsi3:
        movem.l 4(sp),d0-d1
        bra.s   divide_unsigned

__umodsi3:
        movem.l 4(sp),d0-d1
        bsr.s   divide_unsigned
        move.l  d1,d0
        rts

| The quotient is negative when the signs differ.
__divsi3:
        movem.l 4(sp),d0-d1
        bsr.s   divide_magnitudes
        move.b  4(sp),d1
        eor.b   d1,8(sp)
        bpl.s   1f
        neg.l   d0
1:      rts

| The remainder has the sign of the dividend.
__modsi3:
        movem.l 4(sp),d0-d1
        bsr.s   divide_magnitudes
        move.l  d1,d0
        tst.b   4(sp)
        bpl.s   1f
        neg.l   d0
1:      rts

divide_magnitudes:
        tst.l   d0
        bpl.s   1f
        neg.l   d0
1:      tst.l   d1
        bpl.s   divide_unsigned
        neg.l   d1

| Divides d0 by d1, leaving the quotient in d0 and the remainder in d1.
divide_unsigned:
        movem.l d2-d3,-(sp)
        move.l  d1,d2
        move.l  d0,d1
        clr.w   d1
        swap    d1                     | The dividend's high word.
        cmp.l   #0xFFFF,d2
        bhi.s   wide_divisor

        divu.w  d2,d1                 | Long division with words as digits.
        move.w  d1,d3
        move.w  d0,d1
        divu.w  d2,d1
        move.w  d3,d0
        swap    d0
        move.w  d1,d0
        clr.w   d1
        swap    d1
        bra.s   divided

| The quotient has 16 bits at most, which are found one by one.
wide_divisor:
        swap    d0
        clr.w   d0
        moveq   #15,d3
1:      add.l   d0,d0
        addx.l  d1,d1
        cmp.l   d2,d1
        bcs.s   2f
        sub.l   d2,d1
        addq.w  #1,d0
2:      dbra    d3,1b
divided:
        movem.l (sp)+,d2-d3
        rts

| Pointers are returned in both d0 and a0.
memcpy:
        movem.l 4(sp),a0-a1
        move.l  12(sp),d0
        bra.s   2f
1:      move.b  (a1)+,(a0)+
2:      subq.l  #1,d0
        bcc.s   1b
        bra.s   return_destination

memset:
        move.l  4(sp),a0
        movem.l 8(sp),d0-d1
        bra.s   2f
1:      move.b  d0,(a0)+
2:      subq.l  #1,d1
        bcc.s   1b
return_destination:
        move.l  4(sp),a0
        move.l  a0,d0
        rts
