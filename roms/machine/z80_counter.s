; Counts the Z80's time and its interrupts. The numbers beside the instructions are their cycles in Zilog's
; manual.

        .equ    ROUNDS, 0x1000
        .equ    INTERRUPTS, 0x1002

        ld      sp, 0x2000
        ld      hl, 0
        ld      de, 0
        im      1
        ei
loop:   inc     hl                      ; 6
        ld      (ROUNDS), hl            ; 16
        jp      loop                    ; 10

        .org    0x38
        inc     de                      ; 6, after 13 for the interrupt
        ld      (INTERRUPTS), de        ; 20
        ei                              ; 4
        ret                             ; 10
