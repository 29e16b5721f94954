| The BIOS's vectors and header, and the sub 68000's share of it, which the main one copies across.

        .equ    STACK_TOP, 0xFFFD00

        .text
        .long   STACK_TOP, boot
        .rept   62
        .long   halt
        .endr
        .ascii  "SEGA CD BOOT ROM(C)VEXA"
        .org    0x200, ' '

halt:   bra.s   halt

        .globl  sub_bios, sub_bios_end
sub_bios:
        .incbin "parts/cd_sub_bios.bin"
sub_bios_end:
