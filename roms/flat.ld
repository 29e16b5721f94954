/* The layout of a program without a linker script of its own: everything in one piece from ORIGIN_ADDRESS. */
SECTIONS {
    .text ORIGIN_ADDRESS : { *(.text .text.* .rodata .rodata.* .data .data.*) }
    .bss : { *(.bss .bss.* COMMON) }
    /DISCARD/ : { *(.comment .note.*) }
}
