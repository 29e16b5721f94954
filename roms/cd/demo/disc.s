| The demo's data track: the sector that names it, its two programs, and its sounds and artwork.

        .equ    SECTOR, 2048
        .equ    PROGRAM, 2 * SECTOR

        .text
        .ascii  "SEGADISCSYSTEM"
        .org    0x100, ' '
        .ascii  "SEGA GENESIS    (C)VEXA"
        .org    0x120, ' '
        .ascii  "VEXA CD DEMO"
        .org    0x200, ' '

        .org    SECTOR
        .incbin "parts/cd_main.bin"
        .org    SECTOR + PROGRAM
        .incbin "parts/cd_sub.bin"
        .org    SECTOR + 2 * PROGRAM
        .incbin "parts/cd_assets.bin"
        .balign SECTOR, 0
        .fill   16 * SECTOR                     | For the drive to run on into until the music starts.
