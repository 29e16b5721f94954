// The debugger's keys. They step, interrupt and skip the processor of the current view while every other
// chip stands still, move the beam by hand, and scroll and change the views.
#include "common/console.h"
#include "common/host.h"
#include "common/screen.h"
#include "cpu/m68k/m68k.h"
#include "debugger/debugger.h"
#include "debugger/panes.h"
#include "machine/z80_bus.h"
#include "s32x/sh2/sh2.h"
#include "segacd/cdd.h"
#include "vdp/colors.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

constexpr int LAST_LINE = 319;

void step_68000(M68kContext& cpu) {
    m68k_take_cycle_counter(cpu);
    m68k_execute(cpu, 1);
}

// Every instruction takes a cycle or more, so a slice of one cycle runs just one.
void step_instruction() {
    switch (dbg_current_mode()) {
    case DEBUG_MAIN_68000:
    case DEBUG_VDP: return step_68000(m68k_main_context);
    case DEBUG_Z80:
        z80_clear_cycle_counter(z80_context);
        z80_execute(z80_context, 1);
        return;
    case DEBUG_SUB_68000:
    case DEBUG_CDC:
    case DEBUG_WORD_RAM: return step_68000(m68k_sub_context);
    case DEBUG_MASTER_SH2:
    case DEBUG_SLAVE_SH2:
    case DEBUG_32X_VDP:
        sh2_clear_cycle_counter(dbg_viewed_sh2());
        sh2_execute(dbg_viewed_sh2(), 1);
        return;
    }
}

template <int count>
void step() {
    for (int i = 0; i < count; i++)
        step_instruction();
}

void raise_interrupt(int main_level, int sub_level, int sh2_level) {
    switch (dbg_current_mode()) {
    case DEBUG_MAIN_68000: m68k_raise_interrupt(m68k_main_context, main_level); break;
    case DEBUG_Z80: z80_raise_irq(z80_context, Z80_FLOATING_BUS); break;
    case DEBUG_SUB_68000:
    case DEBUG_CDC:
    case DEBUG_WORD_RAM: m68k_raise_interrupt(m68k_sub_context, sub_level); break;
    case DEBUG_MASTER_SH2:
    case DEBUG_SLAVE_SH2: sh2_raise_interrupt(dbg_viewed_sh2(), sh2_level); break;
    }
}

// By the length of the processor's shortest instruction. An SH-2 also wakes.
void skip_instruction() {
    switch (dbg_current_mode()) {
    case DEBUG_MAIN_68000: m68k_main_context.pc += 2; break;
    case DEBUG_Z80: z80_set_pc(z80_context, uint16_t(z80_get_pc(z80_context) + 1)); break;
    case DEBUG_SUB_68000:
    case DEBUG_CDC: m68k_sub_context.pc += 2; break;
    case DEBUG_MASTER_SH2:
    case DEBUG_SLAVE_SH2:
        Sh2Context& cpu = dbg_viewed_sh2();
        sh2_set_pc(cpu, sh2_get_pc(cpu) + 2);
        cpu.status &= ~(SH2_STATUS_RUNNING | SH2_STATUS_SLEEPING | SH2_STATUS_HALTED);
        break;
    }
}

bool viewing_drive() {
    return dbg_current_mode() == DEBUG_SUB_68000 || dbg_current_mode() == DEBUG_CDC;
}

void step_drive() {
    if (viewing_drive()) cdd_step();
}

void toggle_vblank_and_move_drive() {
    if (viewing_drive()) cdd_lba++;
    vdp_status ^= VDP_STATUS_VBLANK;
}

void toggle_hblank_and_32x_frame() {
    vdp_status ^= VDP_STATUS_HBLANK;
    dbg_32x_frame ^= 1;
}

// The greys make tiles legible whatever the game's colours are.
void end_dma_and_load_greys() {
    constexpr int FIRST_GREY = 7 * PALETTE_LINE_COLORS;
    vdp_status &= ~VDP_STATUS_DMA;
    for (int level = 0; level < PALETTE_LINE_COLORS; level++)
        vdp_palette[FIRST_GREY + level] = uint16_t(level * (rgb555_mode ? 0x842 : 0x1082));
}

void next_tile_palette() {
    dbg_tile_palette = (dbg_tile_palette + 1) % int(vdp_palette.size() / PALETTE_LINE_COLORS);
}

template <int distance>
void scroll_memory() {
    dbg_memory_address += distance;
}

// The Genesis's views scroll VRAM by a row of tiles, and the add-ons' views scroll word RAM.
struct TileScroll {
    int step;
    int last_page;
    int address_mask;
};

TileScroll tile_scroll() {
    constexpr TileScroll VRAM = {0x200, 0xD800, 0xFFFF}, WORD_RAM = {0x800, 0x3D800, 0x3FFFF};
    return dbg_current_mode() < DEBUG_SUB_68000 ? VRAM : WORD_RAM;
}

void scroll_tiles_back() {
    const TileScroll scroll = tile_scroll();
    dbg_tile_address = std::max(dbg_tile_address - scroll.step, 0) & scroll.address_mask;
}

void scroll_tiles_on() {
    const TileScroll scroll = tile_scroll();
    if (dbg_tile_address < scroll.last_page) dbg_tile_address += scroll.step;
}

void next_view() {
    if (debug_mode == DEBUG_OFF) return;
    const int last = scd_started ? DEBUG_WORD_RAM : s32x_started ? DEBUG_32X_VDP : DEBUG_VDP;
    debug_mode++;
    if (s32x_started && debug_mode > DEBUG_VDP) debug_mode = std::max<int>(debug_mode, DEBUG_MASTER_SH2);
    if (debug_mode > last) debug_mode = DEBUG_MAIN_68000;
    menu_build();
}

struct KeyCommand {
    int scan_code;
    void (*run)();
};

constexpr KeyCommand KEY_COMMANDS[] = {
    {0x11, scroll_memory<-0x6C0>},                    // W
    {0x12, scroll_memory<-0x90>},                     // E
    {0x13, scroll_memory<-0xC>},                      // R
    {0x1F, scroll_memory<0x6C0>},                     // S
    {0x20, scroll_memory<0x90>},                      // D
    {0x21, scroll_memory<0xC>},                       // F
    {0x14, step<1>},                                  // T
    {0x15, step<10>},                                 // Y
    {0x16, step<100>},                                // U
    {0x17, step<1000>},                               // I
    {0x18, step<10'000>},                             // O
    {0x19, step<100'000>},                            // P
    {0x23, [] { raise_interrupt(4, 5, 8); }},         // H
    {0x24, [] { raise_interrupt(6, 4, 12); }},        // J
    {0x26, [] { vdp_line -= vdp_line > 0; }},         // L
    {0x27, [] { vdp_line += vdp_line < LAST_LINE; }}, // ;
    {0x2C, step_drive},                               // Z
    {0x2D, [] { debug_mode ^= DEBUG_SHOW_GAME; }},    // X
    {0x2E, toggle_vblank_and_move_drive},             // C
    {0x2F, toggle_hblank_and_32x_frame},              // V
    {0x31, skip_instruction},                         // N
    {0x35, end_dma_and_load_greys},                   // /
    {0x37, next_tile_palette},                        // Keypad *
    {0x39, next_view},                                // Space
    {0x4A, scroll_tiles_back},                        // Keypad -
    {0x4E, scroll_tiles_on},                          // Keypad +
};

} // namespace

void dbg_handle_key(int scan_code) {
    // A Master System has no processor here, and keeps its picture in memories that these keys change.
    if (!md_family_running()) return;
    const auto command = std::ranges::find(KEY_COMMANDS, scan_code, &KeyCommand::scan_code);
    if (command != std::end(KEY_COMMANDS)) command->run();
}
