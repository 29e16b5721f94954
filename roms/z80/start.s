; Runs the workload once, with its results at 0x1800, and halts.

        .area   _HEADER (ABS)
        .org    0
        ld      sp, #0x2000
        ld      hl, #0x1800
        call    _workload_run
        halt

        .area   _CODE
        .area   _HOME
        .area   _DATA
