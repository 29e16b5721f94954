| The first instruction of each of the disc's two programs.

        .text
        jmp     run
