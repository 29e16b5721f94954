; Draws a tile with the name table at 0x3800, which programs choose by writing 0x0E to register 2: its lowest
; bit stays clear, as the video chip does not need it.

        .equ    VDP_DATA, 0xBE
        .equ    VDP_CONTROL, 0xBF

        di
        ld      sp, 0xDFF0
        ld      hl, blocks
next:   ld      a, (hl)                 ; A port, a count, and that many bytes for the port.
        or      a
        jr      z, done
        ld      c, a
        inc     hl
        ld      b, (hl)
        inc     hl
        otir
        jr      next
done:   halt

blocks:
        ; Tile mode, the display on, the name table at 0x3800, the sprite table at 0x3F00, backdrop 16.
        .byte   VDP_CONTROL, 18
        .byte   0x04, 0x80, 0xC0, 0x81, 0x0E, 0x82, 0xFF, 0x85, 0xFB, 0x86
        .byte   0x00, 0x87, 0x00, 0x88, 0x00, 0x89, 0xFF, 0x8A
        ; Colour 0 blue, colour 1 green, and the backdrop red.
        .byte   VDP_CONTROL, 2, 0x00, 0xC0
        .byte   VDP_DATA, 2, 0x30, 0x0C
        .byte   VDP_CONTROL, 2, 0x10, 0xC0
        .byte   VDP_DATA, 1, 0x03
        ; No sprites.
        .byte   VDP_CONTROL, 2, 0x00, 0x7F
        .byte   VDP_DATA, 1, 0xD0
        ; Tile 1: the left half of each row in colour 1.
        .byte   VDP_CONTROL, 2, 0x20, 0x40
        .byte   VDP_DATA, 32
        .rept   8
        .byte   0xF0, 0x00, 0x00, 0x00
        .endr
        ; Tile 1 in the third row of the name table, at its fourth column.
        .byte   VDP_CONTROL, 2, 0x86, 0x78
        .byte   VDP_DATA, 2, 0x01, 0x00
        .byte   0

        .org    0x7FF0
        .ascii  "TMR SEGA"
