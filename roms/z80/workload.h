// Calculations that come out the same wherever they are compiled, so the host can check a Z80's results.
#pragma once

#include <stdint.h>

enum {
    WORKLOAD_RESULT_COUNT = 5,
    WORKLOAD_RESULT_ADDRESS = 0x1800, // Where the Z80 leaves them, little-endian.
};

void workload_run(uint32_t* results);
