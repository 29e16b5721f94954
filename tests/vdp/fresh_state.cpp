// What the video chip's tests change, put back after each test. Here no game runs: the tests set the
// 68000's cycle counter and the DMA sources, which a game's start sets elsewhere.
#include "cpu/m68k/m68k.h"
#include "support/common_state.h"
#include "support/vdp_state.h"
#include "vdp/dma.h"

namespace {

const FreshState set_by_a_start{m68k_main_context, vdp_dma_find_source};

} // namespace
