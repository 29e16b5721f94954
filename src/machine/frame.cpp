// The steps of a frame that are the same with and without an add-on, and the plain Genesis's frame.
#include "machine/frame.h"

#include "common/console.h"
#include "common/hooks.h"
#include "machine/genesis.h"
#include "machine/pads.h"
#include "vdp/dma.h"
#include "vdp/render.h"

namespace {

// The 30-cell mode counts only on a PAL console. Read once at the frame's start, it holds for the
// whole frame even if the game changes the register midway.
void latch_visible_lines() {
    vdp_visible_lines =
        region_pal && vdp_regs[VDP_REG_MODE2] & VDP_MODE2_V30 ? MD_VISIBLE_LINES_V30 : MD_VISIBLE_LINES;
}

struct GenesisSteps {
    void begin_frame() { save_data_hooks.cheat_apply_codes(); }
    void begin_line() {}
    // Targets are counted from the frame's start, not from the last step, so cycles run beyond one
    // step's end come off the next.
    void run_hblank() { m68k_execute(m68k_main_context, main_cycle_target - MD_HBLANK_TAIL); }
    void render_line() { vdp_render_line(); }
    void run_to_vint() { m68k_execute(m68k_main_context, main_cycle_target - MD_VINT_TAIL); }
    void raise_vint() {}
    void run_to_line_end() { m68k_execute(m68k_main_context, main_cycle_target); }
    void end_line() {}
    void end_frame() {}
};

} // namespace

void md_begin_frame() {
    latch_visible_lines();
    md_sound_begin_frame();
    md_z80_begin_frame();
    // Reset along with the processor's own counter, as both must count from the same point.
    main_cycle_target = 0;
    m68k_take_cycle_counter(m68k_main_context);

    vdp_line = 0;
    vdp_vram_dirty = VDP_VRAM_WRITTEN;
    vdp_status &= ~VDP_STATUS_VBLANK;
    // Interlaced frames alternate between the two fields; otherwise the bit stays as it was.
    if (vdp_regs[VDP_REG_MODE4] & VDP_MODE4_INTERLACE) vdp_status ^= VDP_STATUS_ODD;
}

void md_begin_line() {
    md_sound_begin_line(vdp_line);
    pad_idle_tick();
    main_cycle_target += main_cycles_per_line;
    z80_cycle_target += z80_cycles_per_line;
    // Cycles lost to DMA count towards the line's target, so the 68000 executes that much less.
    if (vdp_dma_units_left) m68k_add_cycles(m68k_main_context, vdp_update_dma());
}

void md_raise_hint() {
    vdp_int_pending |= VDP_INT_HBLANK;
    vdp_update_irq();
}

void md_raise_vint() {
    // Also ends the H-blank that md_run_frame has set for the run up to this point.
    vdp_status = (vdp_status & ~VDP_STATUS_HBLANK) | VDP_STATUS_VINT;
    vdp_int_pending |= VDP_INT_VBLANK;
    vdp_update_irq();
    z80_raise_irq(z80_context, Z80_FLOATING_BUS);
}

void md_frame_render() {
    md_run_frame(GenesisSteps(), true);
}

void md_frame_skip() {
    md_run_frame(GenesisSteps(), false);
}

void md_render_all_lines() {
    latch_visible_lines();
    // Leaves vdp_line at the number of visible lines; md_begin_frame sets it back to 0.
    for (vdp_line = 0; vdp_line < vdp_visible_lines; vdp_line++)
        vdp_render_line();
}
