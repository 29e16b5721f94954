// Starting, resetting and stopping the Master System and the Game Gear, and their frame.
// Both consoles always run at 60 Hz.
#include "sms/sms.h"

#include "common/console.h"
#include "common/hooks.h"
#include "common/host.h"
#include "machine/pads.h"
#include "sms/memory.h"
#include "sms/ports.h"
#include "sms/sound.h"
#include "sms/vdp.h"
#include "sms/z80.h"
#include "sound/output.h"
#include "vdp/colors.h"

int sms_bright_palette = 1;
int sms_ym2413_enabled = 1;
int sms_ym2413_hq = 0;

namespace {

// Start is the pause button, which interrupts once each time that it is pressed.
void poll_pause_button() {
    const bool pressed = pad_records[PAD_1].start == PAD_PRESSED;
    if (pressed && !sms_mapper.start_held) sms_z80_interrupt(sms_z80, SMS_VECTOR_NMI);
    sms_mapper.start_held = pressed;
}

void run_frame(bool render) {
    poll_pause_button();
    for (int line = 0; line < SMSVDP_LINES_PER_FRAME; ++line) {
        smsvdp.line = line;
        smsvdp_line_interrupt();
        if (render) smsvdp_render_line(line);
        sms_z80_run(sms_z80);
    }
    sms_sound_end_frame();
}

} // namespace

void sms_start(const GameRecord& game) {
    sms_is_game_gear = (game.console_type & ~CONSOLE_TYPE_INTERLEAVED) == CONSOLE_TYPE_GAME_GEAR;
    ui_set_window_title(sms_is_game_gear ? "GG" : "SMS", rom_name);
    region_pal = emu_paused = false;
    debug_mode = 0;

    smsvdp_clear();
    sms_mapper = {}; // A reset keeps the region that a state gave; a new game does not.
    vdp_color_listener = [] {
        if (sms_started) smsvdp_update_colors();
    };
    sms_reset();
    save_data_hooks.sram_load();
    sound_restart_output();
    sms_sound_start();
    pacing_restart();

    frame_render_fn = sms_frame_render;
    frame_skip_fn = sms_frame_skip;
}

void sms_stop() {
    save_data_hooks.movie_stop();
    sms_sram_save();
}

// As on the console, the reset does not reach the video and sound chips.
void sms_reset() {
    save_data_hooks.movie_stop();
    sms_memory_reset();
    sms_ports_reset();
    sms_z80_reset(sms_z80);
}

void sms_frame_render() {
    smsvdp_blacken_border();
    run_frame(true);
}

void sms_frame_skip() {
    run_frame(false);
}

void sms_sram_save() {
    save_data_hooks.sram_save();
}
