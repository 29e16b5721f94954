; The Z80's program. It keeps stirring a page of noise, so that the processor is never idle.

NOISE   .equ    0x1F00
TAPS    .equ    0xB4

        di
        ld      hl,NOISE
        ld      de,1
stir:   srl     d
        rr      e
        jr      nc,keep
        ld      a,d
        xor     TAPS
        ld      d,a
keep:   ld      (hl),e
        inc     l
        jr      stir
