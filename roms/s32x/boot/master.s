! The 32X's boot ROM for the master SH-2. It copies the cartridge's SH-2 program to SDRAM, reports to the
! 68000, which also lets the slave go, and starts the program.

        .include "boot.inc"

        .equ    HEADER_CHECKSUM, 0x18E
        .equ    HEADER_PROGRAM, 0x3D4   ! Its place in the cartridge, its place in SDRAM and its size.

        vectors 0x06040000

        load    CARTRIDGE,r4
        load    SDRAM,r5
        load    CARTRIDGE+HEADER_PROGRAM,r1
        mov.l   @r1+,r0
        or      r0,r4
        mov.l   @r1+,r0
        or      r0,r5
        mov.l   @r1,r6
        bra     2f
        nop
1:      mov.l   @r4+,r0
        mov.l   r0,@r5
        add     #4,r5
        add     #-4,r6
2:      cmp/pl  r6
        bt      1b

        load    CARTRIDGE+HEADER_CHECKSUM,r1
        mov.w   @r1,r0
        mov.w   r0,@(COMM + 8,gbr)

        read_header 0x3E0, 0x3E8
        load    0x4D5F4F4B,r0           ! "M_OK"
        jmp     @r8
        mov.l   r0,@(MASTER_STATE,gbr)

! A block of the cartridge is copied over the ROM from here on.
        .org    0x36C
