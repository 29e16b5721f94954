// What the video chip's tests change, put back after each test.
#include "cpu/m68k/m68k.h"
#include "support/common_state.h"
#include "vdp/dma.h"
#include "vdp/vdp.h"

namespace {

const FreshState vdp_state{vdp_line, main_cycle_target, m68k_main_context, vdp_dma_work_ram,
                           vdp_dma_cd_sources};

} // namespace
