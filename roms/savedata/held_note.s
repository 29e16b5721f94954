| Music that a state must carry on: a note held on its sustain level, on the left, while the DAC plays a saw
| wave on the right. The note is keyed once and never again, and the DAC's data register is selected once
| and then only written, as a sound driver streams its samples.

        .equ    V_COUNTER, 0xC00008
        .equ    SAW_STEP, 16            | A period of sixteen scanlines.

        .include "machine/header.inc"
        .include "sound/fm_chip.inc"

start:  take_fm_chip

        lea     YM_PART1, a0
        lea     part1(pc), a1
        moveq   #(part1_end - part1) / 2 - 1, d2
        bsr.s   write
        lea     YM_PART0, a0
        lea     part0(pc), a1
        moveq   #(part0_end - part0) / 2 - 1, d2
        bsr.s   write

| The DAC takes a new sample at each scanline.
        move.b  #YM_DAC_DATA, (a0)
        moveq   #0, d0
1:      move.b  V_COUNTER, d1
2:      cmp.b   V_COUNTER, d1
        beq.s   2b
        addi.b  #SAW_STEP, d0
        move.b  d0, 1(a0)
        bra.s   1b

| Writes d2 + 1 pairs of register and value from a1 to the part whose port a0 points at.
write:  move.b  (a1)+, (a0)
        move.b  (a1)+, 1(a0)
        dbra    d2, write
        rts

| Channel 6, whose place the DAC takes, is heard on the right only.
part1:  .byte   0xB6, 0x40
part1_end:

| Channel 1: algorithm 0, whose only carrier is operator 4; the other three are keyed too, at the lowest
| level. Operator 4 rises at once, falls 12 dB to its sustain level within a few hundredths of a second, and
| then sinks by about 3.7 dB a second for as long as the key is held.
part0:  .byte   0xB0, 0x00              | Algorithm 0, no feedback.
        .byte   0xB4, 0x80              | Left only.
        .byte   0x40, 0x7F              | Operators 1, 3 and 2: the lowest level.
        .byte   0x44, 0x7F
        .byte   0x48, 0x7F
        .byte   0x3C, 0x01              | Operator 4: multiple 1, no detune,
        .byte   0x4C, 0x00              | total level 0,
        .byte   0x5C, 0x1F              | the fastest attack,
        .byte   0x6C, 0x14              | decay rate 20,
        .byte   0x7C, 0x05              | sustain rate 5,
        .byte   0x8C, 0x4F              | sustain level 4 (12 dB), the fastest release.
        .byte   0xA4, 0x24              | Block 4, F-number 1083: 440 Hz.
        .byte   0xA0, 0x3B
        .byte   0x2B, 0x80              | The DAC on,
        .byte   0x28, 0xF0              | and all four operators of channel 1 keyed.
part0_end:
        .even

hint:
vint:   rte
