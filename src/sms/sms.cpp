// Starting, resetting and stopping the Master System and the Game Gear, their frame, and the file that
// keeps the cartridge RAM. Both consoles always run at 60 Hz.
#include "sms/sms.h"

#include "base/files.h"
#include "common/console.h"
#include "common/folders.h"
#include "common/hooks.h"
#include "common/host.h"
#include "common/osd.h"
#include "machine/pads.h"
#include "sms/memory.h"
#include "sms/ports.h"
#include "sms/sound.h"
#include "sms/vdp.h"
#include "sms/z80.h"
#include "sound/output.h"
#include "vdp/colors.h"

#include <algorithm>

int sms_bright_palette = 1;
int sms_ym2413_enabled = 1;
int sms_ym2413_hq = 0;

namespace {

constexpr int SRAM_MESSAGE_MS = 2000;

std::span<uint8_t> cartridge_ram() {
    return std::span(sram_buffer).first(SMS_CARTRIDGE_RAM_SIZE);
}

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
    vdp_color_listener = [] {
        if (sms_started) smsvdp_update_colors();
    };
    sms_reset();
    sms_sram_load();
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
    run_frame(true);
}

void sms_frame_skip() {
    run_frame(false);
}

void sms_sram_load() {
    std::ranges::fill(cartridge_ram(), 0);
    const Path path = game_file(sram_dir, ".srm");
    if (const auto contents = file_read(path, SMS_CARTRIDGE_RAM_SIZE)) {
        std::ranges::copy(*contents, cartridge_ram().begin());
        osd_show_message("SRAM loaded from " + path.string(), SRAM_MESSAGE_MS);
    }
}

// The file holds the smallest power of two that covers every byte in use.
void sms_sram_save() {
    size_t used = SMS_CARTRIDGE_RAM_SIZE;
    while (used > 0 && sram_buffer[used - 1] == 0)
        --used;
    const Path path = game_file(sram_dir, ".srm");
    if (used > 0 && file_replace(path, cartridge_ram().first(std::bit_ceil(used))))
        osd_show_message("SRAM saved in " + path.string(), SRAM_MESSAGE_MS);
}
