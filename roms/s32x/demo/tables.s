! The demo's tables, which the assembler works out: sines, and each line's scale and colours.

! One turn in `steps`, by Bhaskara's formula for each half.
        .macro  sine_table directive, steps, amplitude
        .irp    sign, 1, -1
        .set    x, 0
        .rept   \steps / 2
        .set    p, x * (\steps / 2 - x)
        \directive \sign * \amplitude * 16 * p / (5 * \steps * \steps / 4 - 4 * p)
        .set    x, x + 1
        .endr
        .endr
        .endm

sines:  sine_table .word, SINE_STEPS, 16384
waves:  sine_table .byte, 256, 21

! Five bits of one channel: from `dark` to `light` by `glow`, and on to `haze` by `fog`, both in 256ths.
        .macro  channel name, dark, light, haze
        .set    clear, \dark + (\light - \dark) * glow / 256
        .set    \name, (clear + (\haze - clear) * fog / 256 + (line & 1) * 4) >> 3
        .endm

! A plane `height` texels from the eye. Each colour is given as three channels: dark, light and haze.
        .macro  plane count, height, reds, greens, blues
        .set    line, 0
        .rept   \count
        .word   \height * 256 / (line + 5)
        .set    fog, 256 * (\count - line) * (\count - line) / (\count * \count) * 48 / (line + 48)
        .set    shade, 0
        .rept   SHADES
        .set    glow, shade * shade * shade * 256 / (52 * 52 * 52)
        .if     glow > 256
        .set    glow, 256
        .endif
        channel red, \reds
        channel green, \greens
        channel blue, \blues
        .word   blue << 10 | green << 5 | red
        .set    shade, shade + 1
        .endr
        .set    line, line + 1
        .endr
        .endm

sky_lines:
        plane   SKY_LINES, 40, "44, 250, 250", "20, 130, 170", "100, 150, 80"
sea_lines:
        plane   SEA_LINES, 64, "4, 130, 236", "28, 200, 120", "84, 240, 100"
