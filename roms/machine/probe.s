| Makes whatever bus accesses a test asks for. The test puts a script into work RAM and sets BUSY; the
| cartridge plays the script, leaves each value that it reads in that step, and clears BUSY.

        .equ    BUSY, 0xFF0000
        .equ    SCRIPT, 0xFF0002        | Steps of an operation (word), an address (long) and a value (word).

        .include "header.inc"

start:  tst.w   BUSY
        beq.s   start
        lea     SCRIPT, a0
next:   move.w  (a0)+, d0
        move.l  (a0)+, a1
        move.w  (a0)+, d1
        lsl.w   #2, d0
        move.l  operations(pc, d0.w), a2
        jmp     (a2)

operations:
        .long   finish, read_byte, read_word, write_byte, write_word, wait

finish: clr.w   BUSY
        bra.s   start

read_byte:
        clr.b   -2(a0)
        move.b  (a1), -1(a0)
        bra.s   next

read_word:
        move.w  (a1), -2(a0)
        bra.s   next

write_byte:
        move.b  d1, (a1)
        bra.s   next

write_word:
        move.w  d1, (a1)
        bra.s   next

wait:   dbra    d1, wait                | Ten cycles for each round.
        bra.s   next

hint:
vint:   rte
