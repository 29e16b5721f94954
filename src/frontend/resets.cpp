// The reset commands and their messages.
#include "frontend/resets.h"

#include "common/console.h"
#include "common/game.h"
#include "common/host.h"
#include "common/osd.h"
#include "cpu/m68k/m68k.h"
#include "frontend/toggles.h"
#include "machine/loader/consoles.h"
#include "machine/z80_bus.h"
#include "s32x/s32x.h"

namespace {

// Resets one processor or the whole console, then reports it on the screen. Each command first
// checks that a fitting game runs and otherwise returns without a message. The commands for the
// 68000s and the SH2s also end a pause, and the two for the SH2s share one helper.
void reset_sh2(Sh2Context& cpu, std::string_view message) {
    if (!s32x_started) return;
    emu_paused = false;
    sh2_reset(cpu, true);
    osd_show_localized(message, UI_MESSAGE_MS);
}

} // namespace

void ui_reset_console() {
    if (!game_running() || !console_reset()) return;
    // The name is built into both the translation key and the English text: a 32X game looks up
    // "32X reseted" and falls back on "32X reset".
    const std::string name = md_started     ? "Genesis"
                             : s32x_started ? "32X"
                             : scd_started  ? "SegaCD"
                                            : "Master System";
    osd_show_message(ui_localize(name + " reseted", name + " reset"), UI_MESSAGE_MS);
}

void ui_reset_main_68000() {
    if (!current_game) return;
    emu_paused = false;
    m68k_reset(m68k_main_context);
    if (md_started) osd_show_localized("68000 CPU reseted", UI_MESSAGE_MS);
    if (scd_started) osd_show_localized("Main 68000 CPU reseted", UI_MESSAGE_MS);
}

void ui_reset_sub_68000() {
    if (!scd_started) return;
    emu_paused = false;
    m68k_reset(m68k_sub_context);
    osd_show_localized("Sub 68000 CPU reseted", UI_MESSAGE_MS);
}

void ui_reset_master_sh2() {
    reset_sh2(sh2_master_context, "Master SH2 reseted");
}

void ui_reset_slave_sh2() {
    reset_sh2(sh2_slave_context, "Slave SH2 reseted");
}

void ui_reset_z80() {
    if (!current_game) return;
    z80_reset(z80_context);
    osd_show_localized("CPU Z80 reseted", UI_MESSAGE_MS);
}
