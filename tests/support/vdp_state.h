// The video chip's place in the frame and the layers shown, kept fresh for each test (see
// fresh.h). One file of each test program that links the chip includes this header.
#pragma once

#include "support/fresh.h"
#include "vdp/render.h"
#include "vdp/vdp.h"

inline const FreshState vdp_state{vdp_line, main_cycle_target, vdp_show_low_priority, vdp_show_high_priority,
                                  vdp_show_sprites};
