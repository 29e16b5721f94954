// One frame of the Genesis, line by line. The CD and the 32X run the same frame, with their own processors
// and chips taking their turns between its steps.
#pragma once

#include "cpu/m68k/m68k.h"
#include "machine/z80_bus.h"
#include "sound/md_sound.h"
#include "vdp/vdp.h"

// Points of a line, in cycles before its end.
constexpr int MD_HBLANK_TAIL = 404;  // The H-blank with which the line begins is over.
constexpr int MD_VINT_TAIL = 360;    // On the first blank line, the V-interrupt comes.
constexpr int MD_Z80_INT_TAIL = 168; // The same in the Z80's cycles.

// What a console of the family puts into the frame. Each step finds `vdp_line` and the line's cycle targets
// set, and the three that "run" move the main 68000 along with whatever keeps pace with it.
template <class T>
concept MdFrameSteps = requires(T steps) {
    steps.begin_frame();
    steps.begin_line();
    steps.run_hblank();  // Every line but the first blank one.
    steps.render_line(); // Visible lines of a frame that is shown.
    steps.run_to_vint(); // The first blank line only, as is the next.
    steps.raise_vint();
    steps.run_to_line_end();
    steps.end_line();
    steps.end_frame(); // The sound logs take the frame's samples after this.
};

// The Genesis's own share of the frame, for md_run_frame.
void md_begin_frame();
void md_begin_line();
void md_raise_hint();
void md_raise_vint();

template <MdFrameSteps Steps>
void md_run_frame(Steps steps, bool render) {
    const auto begin_line = [&] {
        md_begin_line();
        steps.begin_line();
    };
    const auto run_hblank = [&] {
        vdp_status |= VDP_STATUS_HBLANK;
        steps.run_hblank();
        vdp_status &= ~VDP_STATUS_HBLANK;
    };
    const auto finish_line = [&] {
        steps.run_to_line_end();
        md_z80_run(z80_cycle_target);
        steps.end_line();
        vdp_line++;
    };

    md_begin_frame();
    steps.begin_frame();

    int hint_counter = vdp_regs[VDP_REG_HINT_COUNTER];
    while (vdp_line < vdp_visible_lines) {
        begin_line();
        run_hblank();
        if (--hint_counter < 0) {
            hint_counter = vdp_regs[VDP_REG_HINT_COUNTER];
            md_raise_hint();
        }
        if (render) steps.render_line();
        finish_line();
    }

    // The counter takes one more step on the first blank line, and then rests until the next frame.
    begin_line();
    if (--hint_counter < 0) md_raise_hint();
    vdp_status |= VDP_STATUS_HBLANK | VDP_STATUS_VBLANK;
    steps.run_to_vint();
    md_z80_run(z80_cycle_target - MD_Z80_INT_TAIL);
    md_raise_vint();
    steps.raise_vint();
    finish_line();

    while (vdp_line < vdp_lines_per_frame) {
        begin_line();
        run_hblank();
        finish_line();
    }

    steps.end_frame();
    md_sound_end_frame();
}
