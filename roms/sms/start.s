; The demo's start, its interrupts and its header. The line interrupt comes before every row of tiles and
; gives the row its own scroll position.

VDP_CONTROL     = 0xBF
SET_SCROLL_X    = 0x88

        .area   _HEADER (ABS)
        .org    0
        di
        im      1
        ld      sp, #0xDFF0
        jp      _main

; The alternate registers belong to this handler; HL walks through the rows.
        .org    0x38
        ex      af, af'
        exx
        in      a, (VDP_CONTROL)
        rla
        jr      nc, next_row
        ld      hl, #_frame_count
        inc     (hl)
        ld      hl, #_row_scroll
next_row:
        ld      a, (hl)
        inc     hl
        out     (VDP_CONTROL), a
        ld      a, #SET_SCROLL_X
        out     (VDP_CONTROL), a
        exx
        ex      af, af'
        ei
        reti

; The pause button.
        .org    0x66
        push    af
        ld      a, (_paused)
        cpl
        ld      (_paused), a
        pop     af
        retn

        .org    0x7FF0
        .ascii  "TMR SEGA"

        .area   _CODE
        .area   _HOME
        .area   _DATA
