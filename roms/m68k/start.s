| Runs the workload once, with its results at the start of RAM, and stops.

        .text
        .long   0x1000000               | The stack is at the end of RAM.
        .long   start

start:  pea     0xFF0000
        jsr     m68k_workload_run
        stop    #0x2700
