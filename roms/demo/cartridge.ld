/* Code and constants lie in the cartridge. Variables lie in work RAM and start at zero. */
SECTIONS {
    .text 0 : { *(.vectors) *(.text .text.* .rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .bss 0xFF0000 (NOLOAD) : { *(.bss .bss.* COMMON) . = ALIGN(2); variables_end = .; }
    /DISCARD/ : { *(.comment .note.*) }
}
ASSERT(SIZEOF(.data) == 0, "A variable has an initial value, which nothing would copy to RAM.")
