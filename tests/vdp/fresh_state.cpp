// What the video chip's tests change, put back after each test.
#include "support/common_state.h"
#include "support/vdp_state.h"
