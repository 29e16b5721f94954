// The table of plain toggles, and the changes of a setting that need more work.
#include "frontend/toggles.h"

#include "base/text.h"
#include "common/console.h"
#include "common/game.h"
#include "common/host.h"
#include "common/osd.h"
#include "common/screen.h"
#include "frontend/commands.h"
#include "frontend/menu.h"
#include "machine/genesis.h"
#include "machine/region.h"
#include "machine/z80_bus.h"
#include "s32x/pwm.h"
#include "s32x/s32x.h"
#include "savedata/settings.h"
#include "savedata/thumbnail.h"
#include "segacd/pcm.h"
#include "segacd/segacd.h"
#include "segacd/settings.h"
#include "sound/md_sound.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/ym2612.h"
#include "vdp/render.h"
#include "video/effects.h"
#include "video/output.h"
#include "video/pacing.h"
#include "video/presenter.h"

#include <algorithm>

namespace {

// Changes settings while the program runs. Plain switches are rows of a table that
// `ui_run_plain_toggle` searches by command; the other functions serve settings that take a
// number, a device or a region. The usual course is to store the new value, let the affected
// modules follow, show a message and rebuild the menu, which has to come after the change to show
// it. Rate, stereo mode and country also pass through `ui_restart_sound`.
constexpr uint32_t SLOT_MESSAGE_MS = 3000;

// Confirms a change with an English text that is its own key.
void announce(std::string_view message) {
    osd_show_localized(message, UI_MESSAGE_MS);
    menu_build();
}

// The same for a text whose translation has a place for the number.
void announce_number(std::string_view pattern, int number, uint32_t duration_ms) {
    // The pattern is translated before the number goes in, so one translation serves every number.
    osd_show_message(text_fill(ui_localize(pattern, pattern), {std::to_string(number)}), duration_ms);
    menu_build();
}

// Only marks the layout as out of date; the work is left to the code that next looks at
// `frame_layout`.
void clear_output() {
    frame_layout = LAYOUT_STALE;
}

// `setting` is a reference, so even a const row can change its global. The messages go in pairs,
// off before on: a row without them changes silently. `follow_up` defaults to a function that does
// nothing, so it can be called without a check.
struct Toggle {
    Command command;
    int& setting;
    const char* off_message = nullptr;
    const char* on_message = nullptr;
    void (*follow_up)() = [] {};
};

// Overwrites the choices made for single chips: one that was off before comes back on when the
// sound is switched on again.
void set_all_chips(int enabled) {
    ym2612_enabled = psg_enabled = dac_enabled = pcm_enabled = pwm_sound_enabled = cdda_enabled = enabled;
}

void name_console_by_region() {
    if (md_started) md_set_window_title();
    if (s32x_started) s32x_set_window_title();
    if (scd_started) scd_set_window_title();
}

} // namespace

bool ui_run_plain_toggle(int command) {
    // Built anew on each call, because `video_target()` is asked for the settings to switch. A
    // static table would hold on to the ones from the first call.
    const Toggle toggles[] = {
        {CMD_VSYNC, video_target().vsync, "Vertical Sync Disabled", "Vertical Sync Enabled"},
        {CMD_STRETCH, video_target().stretch, "Correct ratio mode", "Stretched mode", clear_output},
        {CMD_FAST_BLUR, fast_blur, "Fast Blur Disabled", "Fast Blur Enabled", clear_output},
        {CMD_SPRITE_LIMIT, vdp_sprite_limit, "Sprite Limit Disabled", "Sprite Limit Enabled"},
        {CMD_LAYER_LOW, vdp_show_low_priority},
        {CMD_LAYER_HIGH, vdp_show_high_priority},
        {CMD_LAYER_SPRITES, vdp_show_sprites},
        {CMD_SHOW_FPS, show_fps},
        {CMD_SHOW_MENU, show_menu},
        {CMD_DAC, dac_enabled, "DAC Disabled", "DAC Enabled"},
        {CMD_DAC_IMPROVEMENT, dac_improved, "Normal DAC sound", "Improved DAC sound (voices)"},
        {CMD_YM2612, ym2612_enabled, "YM2612 Disabled", "YM2612 Enabled"},
        {CMD_YM2612_IMPROVEMENT, ym2612_improved, "Normal YM2612 emulation", "High Quality YM2612 emulation",
         md_sound_restart_ym2612},
        {CMD_YM2612_SSGEG, ym2612_ssgeg_enabled, "Disable YM2612 SSG-EG envelope",
         "Enable YM2612 SSG-EG envelope"},
        {CMD_PSG, psg_enabled, "PSG Disabled", "PSG Enabled"},
        {CMD_PSG_IMPROVEMENT, psg_improved, "Normal PSG sound", "Improved PSG sound"},
        {CMD_PCM, pcm_enabled, "PCM Sound Disabled", "PCM Sound Enabled"},
        {CMD_PWM, pwm_sound_enabled, "PWM Sound Disabled", "PWM Sound Enabled"},
        {CMD_CDDA, cdda_enabled, "CD Audio Sound Disabled", "CD Audio Enabled"},
        {CMD_LOWPASS, sound_lowpass_enabled, "Low-pass filter disabled", "Low-pass filter enabled"},
        {CMD_ECHO, sound_echo_enabled, "Echo disabled", "Echo enabled", sound_clear_echo},
    };
    const Toggle* toggle = std::ranges::find(toggles, command, &Toggle::command);
    // Nothing has been changed at this point, so the caller can try the command elsewhere.
    if (toggle == std::end(toggles)) return false;

    // Comes before the follow-up, which has to find the new value.
    toggle->setting = !toggle->setting;
    toggle->follow_up();
    if (toggle->on_message)
        osd_show_localized(toggle->setting ? toggle->on_message : toggle->off_message, UI_MESSAGE_MS);
    menu_build();
    return true;
}

void ui_set_frame_skip(int frames) {
    frame_skip = frames;
    if (frames == FRAME_SKIP_AUTO)
        announce("Frame skip set to Auto");
    else
        announce_number("Frame skip set to %d", frames, UI_MESSAGE_MS);
}

void ui_select_state_slot(int slot) {
    // Must come first: `state_make_file_name` is given no slot, so it can only go by the globals.
    state_slot = slot;
    const Path file = state_make_file_name();
    state_show_preview(file, SLOT_MESSAGE_MS);
    announce_number(path_is_file(file) ? "SLOT %d [OCCUPIED]" : "SLOT %d [EMPTY]", slot, SLOT_MESSAGE_MS);
}

void ui_toggle_software_blit() {
    // The choice matters only in full screen and with render modes up to `RENDER_DOUBLE`.
    // Otherwise the command does nothing and shows no message.
    if (!full_screen || render_mode_full_screen > RENDER_DOUBLE) return;
    software_blit = !software_blit;
    clear_output();
    announce(software_blit ? "Force software blit for Full-Screen" : "Enable hardware blit for Full-Screen");
}

void ui_toggle_perfect_sync() {
    cd_perfect_sync = !cd_perfect_sync;
    if (!cd_perfect_sync) return announce("SegaCD normal mode");
    // The English text differs from the key it is looked up by, so `announce`, which uses one text
    // for both, won't do here.
    osd_show_message(
        ui_localize("SegaCD perfect synchro mode (SLOW)", "SegaCD perfect synchro mode (slower)"),
        UI_MESSAGE_MS);
    menu_build();
}

void ui_set_debug_mode(int view) {
    if (!current_game) return;
    clear_output();
    sound_clear_buffer();
    // With view 2 shown, choosing 2 gives 0 and so leaves the debugger, while choosing 3 goes
    // straight to that view.
    debug_mode = view == debug_mode ? 0 : view;
    menu_build();
}

void ui_set_cd_sram_size(int size) {
    scd_plug_bram_cart(size);
    // The size doubles with each code: 0 gives 8 Kb and 3 gives 64 Kb.
    announce(size == SCD_BRAM_CART_NONE ? "SegaCD SRAM cart removed"
                                        : text_printf("SegaCD SRAM cart plugged (%d Kb)", 8 << size));
}

bool ui_toggle_sound() {
    // Kept apart, since `sound_enabled` is about to be overwritten and a failed start must still
    // be told from switching off.
    const bool switch_on = !sound_enabled;
    sound_release();
    // When switching off, the `&&` keeps `sound_init` from being called at all.
    sound_enabled = switch_on && sound_init();
    set_all_chips(sound_enabled);
    // No message and no new menu in this case; the caller learns of the failure from the result.
    // The chips are already off by then.
    if (switch_on && !sound_enabled) return false;

    if (sound_enabled) {
        sound_play();
        // Switching the sound on also switches the Z80 on. Switching it off leaves the Z80 as it
        // was.
        z80_state |= Z80_STATE_ENABLED;
    }
    announce(sound_enabled ? "Sound Enabled" : "Sound Disabled");
    return true;
}

void ui_toggle_z80() {
    // Flips the one bit and keeps the others in `z80_state`.
    z80_state ^= Z80_STATE_ENABLED;
    announce(z80_state & Z80_STATE_ENABLED ? "Z80 Enabled" : "Z80 Disabled");
}

bool ui_restart_sound() {
    const bool restarted = md_sound_restart();
    // Runs whether or not the restart succeeded, so the PCM chip has the new rate in both cases.
    pcm_set_rate(sound_rate);
    return restarted;
}

void ui_toggle_stereo() {
    sound_stereo = !sound_stereo;
    osd_show_localized(sound_stereo ? "Stereo sound" : "Mono sound", UI_MESSAGE_MS);
    ui_restart_sound();
    menu_build();
}

void ui_set_volume(int percent) {
    sound_volume = percent;
    announce(text_printf("Sound Volume: %d", percent));
}

void ui_set_sound_rate(int index) {
    // `index` is a place in the table, from 0 to 2, and not a rate: 2 gives 44100.
    sound_rate = SOUND_RATES[index];
    osd_show_localized(text_printf("Sound rate set to %d", sound_rate), UI_MESSAGE_MS);
    ui_restart_sound();
    menu_build();
}

void ui_set_country(int new_country) {
    clear_output();
    country = new_country;
    // If this returns false, the region is worked out from what is running: the game for a
    // cartridge, the BIOS for a CD.
    if (!md_apply_country()) {
        if (md_started || s32x_started) md_detect_country();
        if (scd_started) scd_bios_for_region();
    }
    // The region must be settled before this, and the sound restart below comes after it so that
    // the chips follow the new timing.
    md_set_timing();
    if (ui_restart_sound()) osd_show_localized(md_region_text(), UI_MESSAGE_MS);
    name_console_by_region();
    menu_build();
}

void ui_set_country_order(int position) {
    const auto chosen = country_order.begin() + position;
    // Moves the chosen entry to the front and keeps the order of the others: position 2 of USA,
    // JAP, EUR gives EUR, USA, JAP. Position 0 changes nothing.
    std::rotate(country_order.begin(), chosen, chosen + 1);
    // The order matters only for automatic detection, which is run again here. A country chosen by
    // hand stays.
    if (country == COUNTRY_AUTO) ui_set_country(COUNTRY_AUTO);

    // Indexed by the entries of `country_order`, so the names must stand in the order of the
    // `PREFER_` values.
    constexpr const char* NAMES[] = {"USA", "JAP", "EUR"};
    announce(text_printf("Country detection order : %s %s %s", NAMES[country_order[0]],
                         NAMES[country_order[1]], NAMES[country_order[2]]));
}
