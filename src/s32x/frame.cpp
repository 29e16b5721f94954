// One frame of the 32X. It is the Genesis's frame with each line cut into slices, after each of which both
// SH-2s and the PWM timer catch up with the 68000.
#include "machine/frame.h"

#include "common/console.h"
#include "common/hooks.h"
#include "machine/region.h"
#include "s32x/framebuffer.h"
#include "s32x/picture.h"
#include "s32x/pwm.h"
#include "s32x/s32x.h"
#include "s32x/system.h"

#include <algorithm>

namespace {

constexpr uint32_t S32X_SLICE_CYCLES = 84; // Of the 68000.
constexpr uint32_t SH2_CLOCKS_PER_CYCLE = 3;
constexpr double S32X_SH2_CYCLES_PER_LINE_NTSC = 1463.8270174482006;
constexpr double S32X_SH2_CYCLES_PER_LINE_PAL = 1461.6325274725275;
constexpr int HIGHEST_SPEED = 10000; // Per cent; far beyond what any host can run.

// An SH-2's place in the frame. Its slices are rounded down, and the end of each line makes up for that.
struct Sh2Pace {
    uint32_t per_line, per_slice;
    uint32_t line_end = 0, slice_end = 0;

    explicit Sh2Pace(int speed) {
        const double full_speed = region_pal ? S32X_SH2_CYCLES_PER_LINE_PAL : S32X_SH2_CYCLES_PER_LINE_NTSC;
        per_line = md_round_half_up(std::clamp(speed, 0, HIGHEST_SPEED) * full_speed * 0.01);
        per_slice = per_line * S32X_SLICE_CYCLES / main_cycles_per_line;
    }

    void begin_line() {
        slice_end = line_end;
        line_end += per_line;
    }
};

class S32xSteps {
public:
    void begin_frame() {
        sh2_clear_cycle_counter(sh2_master_context);
        sh2_clear_cycle_counter(sh2_slave_context);
        pwm_frame_start();
        save_data_hooks.cheat_apply_codes();
        s32x_vdp.beam &= ~S32X_VBLK;
        line_counter = s32x_hcount;
    }

    void begin_line() {
        const SoundLineSpan samples = sound_line_table[vdp_line];
        pwm_mix(sound_buffers_at(samples.first), samples.count);
        slice_end = main_cycle_target - main_cycles_per_line;
        master.begin_line();
        slave.begin_line();
        s32x_frame_clock += SH2_CLOCKS_PER_CYCLE * main_cycles_per_line;
    }

    void run_hblank() {
        s32x_vdp.beam |= S32X_HBLK | S32X_PEN;
        run_slice();
        s32x_vdp.beam &= ~(S32X_HBLK | S32X_PEN);
        count_line();
    }

    void render_line() { vdp_render_line_32x(); }

    void run_to_vint() {
        count_line();
        s32x_vdp_begin_vblank();
        run_slices_before(main_cycle_target - MD_VINT_TAIL);
        m68k_execute(m68k_main_context, main_cycle_target - MD_VINT_TAIL);
    }

    void raise_vint() {
        s32x_vdp.beam &= ~S32X_HBLK;
        s32x_raise_interrupt(S32X_IRQ_VINT, S32X_MASK_VINT);
    }

    void run_to_line_end() {
        run_slices_before(main_cycle_target);
        run_all(main_cycle_target, master.line_end, slave.line_end);
    }

    void end_line() {}
    void end_frame() {}

private:
    static void run_all(uint32_t m68k_target, uint32_t master_target, uint32_t slave_target) {
        m68k_execute(m68k_main_context, m68k_target);
        sh2_execute(sh2_master_context, master_target);
        sh2_execute(sh2_slave_context, slave_target);
        pwm_timer_step(SH2_CLOCKS_PER_CYCLE * m68k_target);
    }

    void run_slice() {
        run_all(slice_end += S32X_SLICE_CYCLES, master.slice_end += master.per_slice,
                slave.slice_end += slave.per_slice);
    }

    void run_slices_before(uint32_t limit) {
        while (slice_end + S32X_SLICE_CYCLES < limit)
            run_slice();
    }

    // The first blank line still counts as part of the picture.
    void count_line() {
        if (--line_counter >= 0) return;
        line_counter = s32x_hcount;
        s32x_raise_interrupt(S32X_IRQ_HINT,
                             S32X_MASK_HINT | (vdp_line > vdp_visible_lines ? S32X_MASK_HEN : 0));
    }

    Sh2Pace master{master_sh2_speed}, slave{slave_sh2_speed};
    uint32_t slice_end = 0; // The 68000's.
    int line_counter = 0;
};

} // namespace

void s32x_frame_render() {
    md_run_frame(S32xSteps(), true);
}

void s32x_frame_skip() {
    md_run_frame(S32xSteps(), false);
}
