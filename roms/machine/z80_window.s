; Reaches through the Z80's window: reads the cartridge's name, writes to the 68000's work RAM, and then
; asks for its own bus, which stops it.

        .equ    BANK_REGISTER, 0x6000
        .equ    WINDOW, 0x8000
        .equ    NAME_COPY, 0x1000

        ld      sp, 0x2000

        ld      hl, 0x000000 >> 15
        call    set_bank
        ld      hl, WINDOW + 0x100
        ld      de, NAME_COPY
        ld      bc, 4
        ldir

        ld      hl, 0xFF8000 >> 15
        call    set_bank
        ld      hl, (WINDOW + 0x100)
        inc     hl
        ld      (WINDOW + 0x102), hl

        ld      hl, 0xA10000 >> 15
        call    set_bank
        ld      a, 1
        ld      (WINDOW + 0x1100), a
        halt

; The register takes the nine bits of HL one at a time, the lowest first.
set_bank:
        ld      b, 9
1:      ld      a, l
        ld      (BANK_REGISTER), a
        srl     h
        rr      l
        djnz    1b
        ret
