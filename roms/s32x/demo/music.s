! The demo's music: an arpeggio over a bass, computed sample by sample in the slave's PWM interrupt.

        .equ    CYCLE, 1465             ! A sample to each line: 15,720 a second.
        .equ    EACH_SAMPLE_IN_STEREO, 0x0105
        .equ    MASK_PWM, 1

! A note is the step of a 16-bit phase. These are the octave from middle C.
        .equ    NOTE_C, 1091
        .equ    NOTE_D, 1224
        .equ    NOTE_E, 1374
        .equ    NOTE_F, 1456
        .equ    NOTE_G, 1634
        .equ    NOTE_A, 1834
        .equ    NOTE_B, 2059

music_start:
        load    CYCLE,r0
        mov.w   r0,@(PWM_CYCLE,gbr)
        load    EACH_SAMPLE_IN_STEREO,r0
        mov.w   r0,@(PWM_CONTROL,gbr)
        mov     #MASK_PWM,r0
        rts
        mov.b   r0,@(INTERRUPT_MASK,gbr)

! A sine that fades over its note. In: r0 the note's step and r2 the samples since it began. Out: r0.
! `left` is what is left of the note, as 0 to 4095.
        .macro  voice left
        mulu.w  r0,r2
        mov.l   .Lsines,r2
        sts     macl,r0
        extu.w  r0,r0
        shlr2   r0
        shlr2   r0
        shll    r0
        mov.w   @(r0,r2),r0
        muls.w  r0,\left
        sts     macl,r0
        swap.w  r0,r0
        exts.w  r0,r0
        .endm

music_interrupt:
        mov.l   r0,@-r15
        mov.l   r1,@-r15
        mov.l   r2,@-r15
        mov.l   r3,@-r15
        mov.l   r4,@-r15
        sts.l   macl,@-r15
        mov.w   r0,@(PWM_CLEAR,gbr)
        mova    .Lsamples,r0
        mov.l   @r0,r1
        add     #1,r1
        mov.l   r1,@r0

! The arpeggio has 32 notes of 4096 samples.
        mov.w   .Lshort_note,r3
        mov     r1,r2
        and     r3,r2
        sub     r2,r3
        mov     r1,r0
        shlr8   r0
        shlr2   r0
        shlr    r0
        and     #31 * 2,r0
        mov     r0,r4
        mova    .Larpeggio,r0
        mov.w   @(r0,r4),r0
        voice   r3
        mov     r0,r1

! The bass has one note for eight of those, two octaves under their first.
        mov.l   .Lsamples,r2
        mov.w   .Llong_note,r3
        and     r3,r2
        sub     r2,r3
        shlr2   r3
        shlr    r3
        mov     #24 * 2,r0
        and     r0,r4
        mova    .Larpeggio,r0
        mov.w   @(r0,r4),r0
        shlr2   r0
        voice   r3

! Both voices reach 1024. The arpeggio stands to the left.
        mov.w   .Lsilence,r2
        add     r2,r0
        shar    r1
        add     r1,r0
        mov     r0,r2
        add     r1,r0
        shlr2   r0
        shlr    r0
        mov.w   r0,@(PWM_LEFT,gbr)
        mov     r2,r0
        shlr2   r0
        shlr    r0
        mov.w   r0,@(PWM_RIGHT,gbr)

        lds.l   @r15+,macl
        mov.l   @r15+,r4
        mov.l   @r15+,r3
        mov.l   @r15+,r2
        mov.l   @r15+,r1
        mov.l   @r15+,r0
        rte
        nop

        .macro  chord root, third, fifth
        .word   \root, \third, \fifth, \root * 2, \third * 2, \root * 2, \fifth, \third
        .endm

        .balign 4
.Lsamples:
        .long   0
.Lsines:
        .long   sines
.Larpeggio:
        chord   NOTE_A, NOTE_C*2, NOTE_E*2
        chord   NOTE_F, NOTE_A, NOTE_C*2
        chord   NOTE_C, NOTE_G, NOTE_C*2
        chord   NOTE_G, NOTE_B, NOTE_D*2
.Lshort_note:
        .word   4095
.Llong_note:
        .word   32767
.Lsilence:
        .word   PWM_SILENCE * 8
