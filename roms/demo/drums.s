; The demo's drummer: a Z80 program that feeds the YM2612's DAC with about one sample for each scanline.
; The 68000 puts a drum's number into REQUEST, and leaves the DAC's register selected whenever it has
; used the chip. The drums themselves are computed by the assembler.

REQUEST         = 0x1FFF
YM_DATA         = 0x4001
RATE            = 15500                 ; 3.58 MHz over the 231 cycles of the loop.

        .text
        di
        ld      hl, silence
next_sample:
        ld      b, 12
pause:  djnz    pause
        ld      a, (REQUEST)
        or      a
        jr      nz, start_drum
        ld      a, (hl)
        or      a                       ; A drum ends with a 0.
        jr      z, next_sample
        ld      (YM_DATA), a
        inc     hl
        jr      next_sample

start_drum:
        ld      hl, drums - 2
        add     a, a
        ld      e, a
        ld      d, b                    ; The pause has left B at 0.
        add     hl, de
        ld      a, (hl)
        inc     hl
        ld      h, (hl)
        ld      l, a
        xor     a
        ld      (REQUEST), a
        jr      next_sample

drums:  .word   kick, snare, tom

; A tone that falls from `high` to `low` hertz, mixed with noise, both dying away. Each half of the tone's
; wave is a parabola. `tone` and `noise` are the levels at the start.
        .macro  drum length, high, low, tone, noise
        .set    phase, 0
        .set    random, 1
        .set    left, \length
        .rept   \length
        .set    fade, 4096 * left * left / (\length * \length)
        .set    phase, (phase + (\low + (\high - \low) * fade * fade / (4096 * 4096)) * 65536 / RATE) & 0xFFFF
        .set    arch, (phase & 0x7FFF) * (0x8000 - (phase & 0x7FFF)) / 0x100000
        .set    random, (random * 25173 + 13849) & 0xFFFF
        .set    wave, \tone * arch * (1 - 2 * (phase / 0x8000)) + \noise * (random / 128 - 256)
        .byte   128 + wave * fade / (256 * 4096)
        .set    left, left - 1
        .endr
        .byte   128, 0
        .endm

kick:   drum    2400, 160, 48, 80, 2
snare:  drum    2600, 240, 170, 26, 42
tom:    drum    2600, 190, 110, 58, 4
silence:
        .byte   0
