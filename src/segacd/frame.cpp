// The CD add-on's share of a frame. The two 68000s take turns once a line, or with perfect sync about
// twenty times, for the games whose processors wait for each other within a few instructions.
#include "machine/frame.h"

#include "common/screen.h"
#include "segacd/cd_audio.h"
#include "segacd/cdc.h"
#include "segacd/gate_array.h"
#include "segacd/memory.h"
#include "segacd/pcm.h"
#include "segacd/segacd.h"
#include "segacd/settings.h"
#include "vdp/render.h"

#include <algorithm>

namespace {

constexpr int SCD_SUB_CYCLES_PER_LINE = 795;

// MD_HBLANK_TAIL and MD_VINT_TAIL in the sub 68000's cycles.
constexpr int SUB_HBLANK_TAIL = 658;
constexpr int SUB_VINT_TAIL = 586;

// A turn of each processor in perfect sync.
constexpr int MAIN_SLICE = 24;
constexpr int SUB_SLICE = 39;

struct Led {
    uint8_t bit;
    int x;
    uint16_t color;
};

constexpr Led LEDS[] = {{SCD_LED_GREEN, 4, 0x03E0}, {SCD_LED_RED, 12, 0xF800}};
constexpr int LED_LINES[] = {220, 222};
constexpr int LED_WIDTH = 4;

template <bool perfect_sync>
class CdSteps {
public:
    void begin_frame() { m68k_take_cycle_counter(m68k_sub_context); }

    // A sub 68000 that is held neither runs nor gains time.
    void begin_line() {
        const SoundLineSpan samples = sound_line_table[vdp_line];
        if (pcm_enabled) pcm_update(sound_buffers_at(samples.first), samples.count);
        cdc_transfer_step();

        main_mark = main_cycle_target - main_cycles_per_line + MAIN_SLICE;
        sub_mark = sub_cycle_target + SUB_SLICE;
        if (scd_sub_running()) sub_cycle_target += SCD_SUB_CYCLES_PER_LINE;
    }

    void run_hblank() {
        if (perfect_sync)
            run_both(MD_HBLANK_TAIL, SUB_HBLANK_TAIL);
        else
            m68k_execute(m68k_main_context, main_cycle_target - MD_HBLANK_TAIL);
    }

    void render_line() { vdp_render_line(); }
    void run_to_vint() { run_both(MD_VINT_TAIL, SUB_VINT_TAIL); }
    void raise_vint() {}
    void run_to_line_end() { run_both(0, 0); }
    void end_line() { scd_step_timers(); }
    void end_frame() { cdd_audio_mix(sound_buffers_at(0), sound_samples_per_frame); }

private:
    // Runs each processor until it is its number of cycles before the line's end.
    void run_both(int main_tail, int sub_tail) {
        const int main_limit = main_cycle_target - main_tail;
        const int sub_limit = sub_cycle_target - sub_tail;
        for (; perfect_sync && main_mark < main_limit; main_mark += MAIN_SLICE) {
            m68k_execute(m68k_main_context, main_mark);
            if (sub_mark >= sub_limit) continue;
            m68k_execute(m68k_sub_context, sub_mark);
            sub_mark += SUB_SLICE;
        }
        m68k_execute(m68k_main_context, main_limit);
        if (sub_limit > 0) m68k_execute(m68k_sub_context, sub_limit);
    }

    int sub_cycle_target = 0;

    // Where each processor's next turn ends.
    int main_mark = 0;
    int sub_mark = 0;
};

void run_frame(bool render) {
    if (cd_perfect_sync)
        md_run_frame(CdSteps<true>(), render);
    else
        md_run_frame(CdSteps<false>(), render);
}

void paint_leds() {
    for (const Led& led : LEDS)
        for (const int line : LED_LINES)
            if (scd_reset_led & led.bit) std::fill_n(screen_line(line) + led.x, LED_WIDTH, led.color);
}

} // namespace

void scd_frame_render() {
    run_frame(true);
    if (show_cd_leds) paint_leds();
}

void scd_frame_skip() {
    run_frame(false);
}
