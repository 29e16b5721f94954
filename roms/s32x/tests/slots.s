! PC-relative loads in delay slots: MOV.W, MOV.L and MOVA in the slot of every kind of delayed branch, taken,
! and of BT/S and BF/S not taken. In the slot of a taken branch they count from the branch's target + 2,
! elsewhere from their own address + 4; MOV.L and MOVA clear the two low bits of that base. The loads are
! written as numbers, since the assembler would count from their own addresses. Each block lies between
! words that hold their own addresses, so that a value read tells where it was read. The value of each case
! goes to the next long from RESULTS, then the processor sleeps. It needs 64 KB of RAM from address 0.

        .include "s32x/sh2.inc"

        .equ    RESULTS, 0x8000

        .long   start, 0xF000

! Words that hold their own addresses, from \from up to \to.
        .macro  ruler from, to
        .org    \from
        .set    ruler_address, \from
        .rept   (\to - \from) / 2
        .word   ruler_address
        .set    ruler_address, ruler_address + 2
        .endr
        .endm

! The code of a branch's target, which has the result stored. After MOVA the result is in r0.
        .macro  target at, end, from_r0=0
        .org    \at
        jmp     @r12
        .if     \from_r0
        mov     r0,r1
        .else
        nop
        .endif
        ruler   (\at + 4), \end
        .endm

        .org    0x1000
start:  load    RESULTS,r10
        load    store,r12

        load    1f,r11
        bra     bra_target
        .word   0x9108                  ! mov.w @(8 * 2,pc),r1: 0x1800 + 2 + 16 = 0x1812
1:
        load    1f,r11
        bsr     bsr_target
        .word   0xD104                  ! mov.l @(4 * 4,pc),r1: 0x1900 + 2 & ~3 = 0x1900, + 16 = 0x1910
1:
        load    1f,r11
        load    jmp_target,r2
        jmp     @r2
        .word   0xD104                  ! mov.l: 0x1A02 + 2 & ~3 = 0x1A04, + 16 = 0x1A14
1:
        load    1f,r11
        load    jsr_target,r2
        jsr     @r2
        .word   0xC705                  ! mova @(5 * 4,pc),r0: 0x1B00 + 2 & ~3 = 0x1B00, + 20 = 0x1B14
1:
        load    1f,r11
        load    rts_target,r2
        lds     r2,pr
        rts
        .word   0x9110                  ! mov.w: 0x1C02 + 2 + 32 = 0x1C24
1:
        load    1f,r11
        stc     sr,r0
        mov.l   r0,@-r15
        load    rte_target,r0
        mov.l   r0,@-r15
        rte
        .word   0xD103                  ! mov.l: 0x1D00 + 2 & ~3 = 0x1D00, + 12 = 0x1D0C
1:
        load    1f,r11
        load    braf_target,r2
        load    2f + 4,r3
        sub     r3,r2
2:      braf    r2
        .word   0xC702                  ! mova: 0x1E02 + 2 & ~3 = 0x1E04, + 8 = 0x1E0C
1:
        load    1f,r11
        load    bsrf_target,r2
        load    2f + 4,r3
        sub     r3,r2
2:      bsrf    r2
        .word   0x9140                  ! mov.w: 0x1F00 + 2 + 128 = 0x1F82
1:
        load    1f,r11
        load    bts_taken,r2
        sett
        jmp     @r2
        nop
1:
        load    1f,r11
        load    bfs_taken,r2
        clrt
        jmp     @r2
        nop
1:
        load    1f,r11
        load    bts_not_taken,r2
        clrt
        jmp     @r2
        nop
1:
        load    1f,r11
        load    bfs_not_taken,r2
        sett
        jmp     @r2
        nop
1:
        sleep

store:  mov.l   r1,@r10
        add     #4,r10
        jmp     @r11
        nop

        .org    0x1800
bra_target:
        target  0x1800, 0x1900
bsr_target:
        target  0x1900, 0x1A02
jmp_target:
        target  0x1A02, 0x1B00
jsr_target:
        target  0x1B00, 0x1C02, 1
rts_target:
        target  0x1C02, 0x1D00
rte_target:
        target  0x1D00, 0x1E02
braf_target:
        target  0x1E02, 0x1F00, 1
bsrf_target:
        target  0x1F00, 0x2000

        .org    0x2000
bts_taken:
        bt/s    1f
        .word   0xD110                  ! mov.l: 0x2040 + 2 & ~3 = 0x2040, + 64 = 0x2080
        ruler   0x2004, 0x2040
1:      target  0x2040, 0x2100

bfs_taken:
        bf/s    1f
        .word   0xC711                  ! mova: 0x2142 + 2 & ~3 = 0x2144, + 68 = 0x2188
        ruler   0x2104, 0x2142
1:      target  0x2142, 0x2200, 1

! Not taken, the branch leaves its next instruction to run as any other.
bts_not_taken:
        bt/s    1f
        .word   0x9106                  ! mov.w: 0x2202 + 4 + 12 = 0x2212
        jmp     @r12
        nop
        ruler   0x2208, 0x2280
1:      target  0x2280, 0x2300

bfs_not_taken:
        bf/s    1f
        .word   0xD103                  ! mov.l: 0x2302 + 4 & ~3 = 0x2304, + 12 = 0x2310
        jmp     @r12
        nop
        ruler   0x2308, 0x2380
1:      target  0x2380, 0x2400
