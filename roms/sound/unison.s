| The loudest chord of the FM chip: its six channels on one note, each with a single carrier at full level,
| all keyed within one scanline so that they sound in phase. When the test sets PSG_ON, the PSG's four
| channels join at full volume.

        .equ    PSG_ON, 0xFF0000        | Byte.

        .equ    V_COUNTER, 0xC00008
        .equ    PSG, 0xC00011

        .equ    OPERATOR_4_ONLY, 0x80

        .include "machine/header.inc"
        .include "sound/fm_chip.inc"

start:  take_fm_chip

        lea     YM_PART0, a0
        bsr.s   voices
        lea     YM_PART1, a0
        bsr.s   voices

| A key takes effect from the next scanline, so all six must fall within one.
        lea     YM_PART0, a0
        lea     keys(pc), a1
        moveq   #5, d2
        move.b  V_COUNTER, d0
1:      cmp.b   V_COUNTER, d0
        beq.s   1b
2:      move.b  #YM_KEY, (a0)
        move.b  (a1)+, 1(a0)
        dbra    d2, 2b

1:      tst.b   PSG_ON
        beq.s   1b
        lea     PSG, a0
        lea     psg_writes(pc), a1
        moveq   #psg_writes_end - psg_writes - 1, d2
2:      move.b  (a1)+, (a0)
        dbra    d2, 2b
idle:   bra.s   idle

| Sets the three channels of one part of the FM chip, whose register port a0 points at.
voices: moveq   #2, d1
1:      lea     voice(pc), a1
        moveq   #(voice_end - voice) / 2 - 1, d2
2:      move.b  (a1)+, d0
        add.b   d1, d0
        move.b  d0, (a0)
        move.b  (a1)+, 1(a0)
        dbra    d2, 2b
        dbra    d1, 1b
        rts

| Register (of the part's first channel) and value. Algorithm 0 has operator 4 alone as its carrier, so the
| other three are kept silent. Operator 4 rises at once and holds its full level.
voice:  .byte   0xB0, 0x00              | Algorithm 0, no feedback.
        .byte   0xB4, 0xC0              | Left and right.
        .byte   0x40, 0x7F              | Operators 1, 3 and 2: the lowest level.
        .byte   0x44, 0x7F
        .byte   0x48, 0x7F
        .byte   0x3C, 0x01              | Operator 4: multiple 1, no detune,
        .byte   0x4C, 0x00              | total level 0,
        .byte   0x5C, 0x1F              | the fastest attack,
        .byte   0x6C, 0x00              | no decay,
        .byte   0x7C, 0x00
        .byte   0x8C, 0x0F              | sustain at full level.
        .byte   0xA4, 0x24              | Block 4, F-number 1083: 440 Hz.
        .byte   0xA0, 0x3B
voice_end:

| The channels as the key register numbers them.
keys:   .byte   OPERATOR_4_ONLY + 0, OPERATOR_4_ONLY + 1, OPERATOR_4_ONLY + 2
        .byte   OPERATOR_4_ONLY + 4, OPERATOR_4_ONLY + 5, OPERATOR_4_ONLY + 6

| Three tones and white noise, all at attenuation 0.
psg_writes:
        .byte   0x80, 0x1C, 0x90        | 0x1C0
        .byte   0xA5, 0x15, 0xB0        | 0x155
        .byte   0xC0, 0x10, 0xD0        | 0x100
        .byte   0xE4, 0xF0
psg_writes_end:
        .even

hint:
vint:   rte
