// Calculations that come out the same wherever they are compiled, so the host can check a 68000's results.
#pragma once

#include <stdint.h>

enum {
    M68K_WORKLOAD_RESULT_COUNT = 4,
    M68K_WORKLOAD_RAM = 0xFF0000, // One page, at whose start the 68000 leaves the results.
};

void m68k_workload_run(uint32_t* results);
