/* A 32X cartridge's 68000 program, where it lies once the adapter is on. It may have no initialised data. */
SECTIONS {
    .text 0x880000 : { *(.text .text.* .rodata .rodata.*) }
    .bss 0xFF0100 (NOLOAD) : { *(.bss .bss.* COMMON) }
    /DISCARD/ : { *(.comment .note.*) }
}
