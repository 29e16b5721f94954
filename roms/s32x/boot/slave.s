! The 32X's boot ROM for the slave SH-2. It waits until the master has copied the program, reports to the
! 68000 and starts. It does not wait for the master's own report, which a program may soon overwrite.

        .include "boot.inc"

        vectors 0x0603F800

        read_header 0x3E4, 0x3EC
        load    0x535F4F4B,r2           ! "S_OK"
        load    PROGRAM_LOADED,r1
1:      mov.l   @(SLAVE_STATE,gbr),r0
        cmp/eq  r1,r0
        bf      1b

        mov     r2,r0
        jmp     @r8
        mov.l   r0,@(SLAVE_STATE,gbr)
