// What the debugger's tests change, put back after each test.
#include "debugger/panes.h"
#include "support/common_state.h"
#include "support/vdp_state.h"

namespace {

const FreshState debugger_state{dbg_memory_address, dbg_tile_address, dbg_tile_palette, dbg_32x_frame};

} // namespace
