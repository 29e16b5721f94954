! The 32X's boot ROM for the slave SH-2. It waits until the master has copied the program, reports to the
! 68000 and starts.

        .include "boot.inc"

        vectors 0x0603F800

        read_header 0x3E4, 0x3EC
        load    0x535F4F4B,r2           ! "S_OK"

! The 68000 has cleared the master's word. Any value will do, since the master's program may already have
! put something else in the place of "M_OK".
1:      mov.l   @(MASTER_STATE,gbr),r0
        tst     r0,r0
        bt      1b

        mov     r2,r0
        jmp     @r8
        mov.l   r0,@(SLAVE_STATE,gbr)
