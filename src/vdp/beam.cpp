// What a program can learn of the beam: the video chip's status word, its two counters, and the interrupts
// at the end of a line and of a frame.
#include "common/console.h"
#include "cpu/m68k/m68k.h"
#include "vdp/layout.h"
#include "vdp/vdp.h"

#include <bit>

uint16_t vdp_status;
uint8_t vdp_int_pending;
int vdp_line;
int vdp_lines_per_frame = MD_LINES_NTSC;
int vdp_visible_lines = MD_VISIBLE_LINES;
int main_cycles_per_line = MD_CYCLES_PER_LINE_NTSC;
int main_cycle_target;

namespace {

constexpr uint8_t HINT_LEVEL = 4;
constexpr uint8_t VINT_LEVEL = 6;

// The FIFO is not emulated. Its flags turn over on every read, so that a wait for either state ends.
constexpr uint16_t STATUS_ALTERNATING = 0xFF00;

// The H counter runs evenly through a line, which starts in the blanking before its count of 0.
struct HCounterScale {
    uint32_t counts_per_line;
    uint32_t lead;
    uint8_t next_line; // From this count on, the V counter shows the next line.
};
constexpr HCounterScale H32_SCALE = {170, 24, 0x84};
constexpr HCounterScale H40_SCALE = {205, 28, 0xA4};
constexpr uint8_t HCOUNTER_LINE_END = 0xE0;

// The V counter jumps back during the blanking, so that it ends at 0xFF on the frame's last line.
struct VCounterJump {
    int line;
    int distance;
};
constexpr VCounterJump NTSC_JUMP = {235, 6};
constexpr VCounterJump PAL_JUMP = {259, 56};

const HCounterScale& hcounter_scale() {
    return vdp_layout.h40() ? H40_SCALE : H32_SCALE;
}

bool vint_requested() {
    return (vdp_int_pending & VDP_INT_VBLANK) && (vdp_regs[VDP_REG_MODE2] & VDP_MODE2_VINT);
}

bool hint_requested() {
    return (vdp_int_pending & VDP_INT_HBLANK) && (vdp_regs[VDP_REG_MODE1] & VDP_MODE1_HINT);
}

} // namespace

uint16_t vdp_read_status() {
    const uint16_t status = vdp_status;
    uint16_t cleared = VDP_STATUS_COLLISION | VDP_STATUS_OVERFLOW;
    if (!(status & VDP_STATUS_VBLANK)) cleared |= VDP_STATUS_VINT;
    vdp_status = (status ^ STATUS_ALTERNATING) & ~cleared;
    // Reading the status ends a half-written command, which games use to resynchronise the port.
    vdp_ctrl_pending = false;
    return vdp_regs[VDP_REG_MODE2] & VDP_MODE2_DISPLAY ? status : status | VDP_STATUS_VBLANK;
}

uint8_t vdp_read_hcounter() {
    const uint32_t line_start = main_cycle_target - main_cycles_per_line;
    const uint32_t cycles = (m68k_read_cycle_counter(m68k_main_context) - line_start) & 0x1FF;
    const HCounterScale& scale = hcounter_scale();
    return uint8_t(cycles * scale.counts_per_line / MD_CYCLES_PER_LINE_NTSC - scale.lead);
}

uint8_t vdp_read_vcounter() {
    const uint8_t hcounter = vdp_read_hcounter();
    int line = vdp_line + (hcounter >= hcounter_scale().next_line && hcounter <= HCOUNTER_LINE_END);
    const VCounterJump jump = vdp_status & VDP_STATUS_PAL ? PAL_JUMP : NTSC_JUMP;
    if (line >= jump.line) line -= jump.distance;
    return vdp_regs[VDP_REG_MODE4] & VDP_MODE4_INTERLACE ? std::rotl(uint8_t(line), 1) : uint8_t(line);
}

void vdp_update_irq() {
    if (vint_requested())
        m68k_raise_interrupt(m68k_main_context, VINT_LEVEL);
    else if (hint_requested())
        m68k_raise_interrupt(m68k_main_context, HINT_LEVEL);
    else
        m68k_withdraw_interrupt(m68k_main_context);
}

uint8_t vdp_int_acknowledge() {
    vdp_int_pending = vint_requested() ? vdp_int_pending & ~VDP_INT_VBLANK : 0;
    return hint_requested() ? HINT_LEVEL : 0;
}
