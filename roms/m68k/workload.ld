/* Code in a ROM at 0, and variables in a page of RAM at the top of the address space, as in the console. */
SECTIONS {
    .text 0 : { *(.text .text.* .rodata .rodata.*) }
    .bss 0xFF0100 (NOLOAD) : { *(.bss .bss.* COMMON) }
    /DISCARD/ : { *(.comment .note.*) }
}
