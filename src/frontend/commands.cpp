// The table of commands: which numbers each row answers to, what must be so and be done beforehand, and
// what it then does. The plain toggles have a table of their own.
#include "frontend/commands.h"

#include "common/console.h"
#include "common/game.h"
#include "common/host.h"
#include "common/plugins.h"
#include "frontend/app.h"
#include "frontend/choosers.h"
#include "frontend/config.h"
#include "frontend/dialog_hooks.h"
#include "frontend/events.h"
#include "frontend/help.h"
#include "frontend/language.h"
#include "frontend/netplay.h"
#include "frontend/plugin_host.h"
#include "frontend/resets.h"
#include "frontend/save_commands.h"
#include "frontend/toggles.h"
#include "machine/loader/loader.h"
#include "machine/region.h"
#include "savedata/cheat_compiler.h"
#include "savedata/settings.h"
#include "savedata/state.h"
#include "segacd/cdd.h"
#include "segacd/real_drive.h"
#include "segacd/settings.h"
#include "sms/sms.h"
#include "sms/vgm_log.h"
#include "sound/gym.h"
#include "sound/output.h"
#include "sound/qdl.h"
#include "sound/wav_dump.h"
#include "video/capture.h"
#include "video/output.h"
#include "video/pacing.h"
#include "video/screenshot.h"

#include <algorithm>
#include <functional>

namespace {

// Conditions first, then the steps before the command, and the one after it.
enum Rule : unsigned {
    // The rules are bits, joined with `|`. The order in which a row names them has no effect:
    // `run_row` tests them in its own fixed order.
    WITH_GAME = 1 << 0,
    WITH_MD_GAME = 1 << 1, // A Genesis, 32X or CD game.
    WITH_SMS_GAME = 1 << 2,
    WITH_NAMED_GAME = 1 << 3,
    GUARD = 1 << 4,  // Netplay refuses it.
    DIALOG = 1 << 5, // It opens a dialog or a chooser.
    // The menu is built again once the command has returned, even if the command decided to do
    // nothing.
    REBUILD = 1 << 6,
};

// A row answers to `count` consecutive numbers from `first` on, and `run` receives the offset. If
// `first` were 200 and `count` 10, the number 203 would run index 3, and 210 would belong to
// another row. A count of 0, as with no plugins loaded, makes a row that nothing matches.
struct CommandRow {
    Command first;
    size_t count;
    unsigned rules;
    std::function<void(int index)> run;
};

// Wraps an action without arguments in a row for one number. The action's result is dropped, so a
// chooser that returns false still gets its menu rebuilt. The action is copied when the row is
// made, which for a dialog hook means the function installed at that moment.
template <class Action>
CommandRow single(Command command, unsigned rules, Action action) {
    return {command, 1, rules, [action](int) { action(); }};
}

template <class Start, class Stop>
void start_or_stop(bool running, Start start, Stop stop) {
    if (running)
        stop();
    else
        start();
}

void stop_gym_playback() {
    if (gym_playing) gym_play_stop();
}

// Playback of a GYM file stops before the load and does not resume if the load fails. The row's
// count keeps the index within the list.
void open_recent_rom(int index) {
    stop_gym_playback();
    rom_load_by_name(recent_roms[index]);
}

void open_netplay() {
    stop_gym_playback();
    netplay_open_dialog();
}

void boot_cd() {
    // Netplay is asked here and not through `GUARD`, so that with no drive present the command
    // ends before the question. Playback goes on in both cases of refusal.
    if (cdrom_drive_count() == 0 || netplay_busy_guard()) return;
    stop_gym_playback();
    rom_boot_cd();
}

void toggle_cd_tray() {
    if (scd_started) cdd_toggle_tray();
}

void close_rom() {
    sound_clear_buffer();
    // This must come before `rom_close`: the closing hook clears `netplay_game_running`, which the
    // condition reads. `restore_full_screen` is not set, so unlike after a dialog the window stays
    // a window.
    if (full_screen && (netplay_game_running || full_screen_on_load))
        video_set_render_mode(false, DISPLAY_KEEP, RENDER_MODE_REAPPLY, true);
    rom_close();
}

void edit_cheats() {
    // The dialog opens only if the table compiles and its values can be listed. For that reason
    // the row has no `DIALOG` rule: the sound and the full screen are left alone until both steps
    // have succeeded.
    const std::optional<Bytes> compiled = cheat_compile_table_file();
    const auto values = compiled ? cheat_list_values(*compiled) : std::nullopt;
    if (!values) return;
    ui_prepare_for_dialog();
    dialog_hooks.edit_cheats(*values);
}

void step_state_slot(int step) {
    // Adding the count first keeps the left side of `%` from going negative. With ten slots, a
    // step of -1 from slot 0 gives 9, and a step of 1 from slot 9 gives 0.
    ui_select_state_slot((state_slot + step + STATE_SLOT_COUNT) % STATE_SLOT_COUNT);
}

void toggle_full_screen() {
    // Entering full screen names the mode kept for it, while leaving only applies a mode again.
    video_set_render_mode(!full_screen, DISPLAY_KEEP,
                          full_screen ? RENDER_MODE_REAPPLY : render_mode_full_screen, true);
}

// Going up stops before the filters. Going down from a threefold mode changes the window's size.
void step_render_mode(int step) {
    const int old_mode = video_target().render_mode;
    const int mode = old_mode + step;
    // The lower limit holds in both directions, the upper one only on the way up. A filter chosen
    // by its own command can therefore still be stepped down from.
    if (mode < RENDER_NORMAL || (step > 0 && mode > RENDER_INTERPOLATED_SCANLINE_25)) return;
    video_set_render_mode(full_screen, DISPLAY_KEEP, mode,
                          render_mode_scale(mode) != render_mode_scale(old_mode));
}

// Automatic counts as 0 on the way up, and becomes 0 on the way down.
void step_frame_skip(int step) {
    // The clamp makes both ends stick instead of wrapping: a step down from 0 stays at 0, and a
    // step up from `FRAME_SKIP_COUNT - 1` stays there.
    ui_set_frame_skip(std::clamp(std::max(frame_skip, 0) + step, 0, FRAME_SKIP_COUNT - 1));
}

void set_resolution(int index) {
    video_set_resolution(display_modes[index].width, display_modes[index].height);
}

void start_capture() {
    // Without a capture plugin the command ends before full screen is left. The row carries no
    // `DIALOG` rule because the same command also stops a recording, which needs no dialog.
    if (plugin_captures.empty()) return;
    ui_prepare_for_dialog();
    video_capture_start();
}

void toggle_pause() {
    // With a debugger view open, the pause command closes the view and lets the game run, even if
    // it had been paused before the view was opened.
    if (debug_mode) {
        ui_set_debug_mode(0);
        emu_paused = false;
    } else {
        emu_paused = !emu_paused;
        if (emu_paused) sound_clear_buffer();
    }
}

// A frame that the other players do not run would put netplay out of step.
void run_next_frame() {
    // Single steps need a paused game in an active window with no debugger view open.
    if (!debug_mode && app_active && emu_paused && !netplay_game_running) video_run_one_frame();
}

void toggle_gym_playback() {
    if (!md_family_running()) start_or_stop(gym_playing, gym_play_start, gym_play_stop);
}

// Only the sound is stopped. The row has no `DIALOG` rule, so full screen is kept behind this
// dialog.
void show_about() {
    sound_clear_buffer();
    dialog_hooks.about();
}

template <auto PluginInterface::*routine>
void run_plugin_routine(int plugin) {
    // The template argument picks which of the interface's function pointers is used. A plugin
    // that leaves it null has nothing to run, and the command passes without effect.
    if (plugin_all[plugin]->*routine) (plugin_all[plugin]->*routine)();
}

// Like the other five tables, this one is built afresh at each call, so its counts and hooks are
// those of the moment. The order of rows matters only if ranges overlap, since the first match
// wins.
std::vector<CommandRow> file_commands() {
    return {
        single(CMD_OPEN_ROM, GUARD | DIALOG, rom_open_dialog),
        single(CMD_CLOSE_ROM, REBUILD, close_rom),
        single(CMD_GAME_GENIE, WITH_MD_GAME | GUARD | DIALOG, dialog_hooks.game_genie),
        single(CMD_EDIT_CHEATS, WITH_GAME, edit_cheats),
        single(CMD_SEARCH_RAM, WITH_NAMED_GAME | GUARD | DIALOG | REBUILD, dialog_hooks.search_ram),
        single(CMD_BOOT_CD, REBUILD, boot_cd),
        single(CMD_TOGGLE_CD_TRAY, 0, toggle_cd_tray),
        single(CMD_ROM_INFO, WITH_NAMED_GAME | GUARD | DIALOG, dialog_hooks.rom_info),
        single(CMD_NETPLAY, DIALOG, open_netplay),
        single(CMD_QUICK_LOAD, WITH_GAME | GUARD, [] { state_load_file(state_make_file_name()); }),
        single(CMD_QUICK_SAVE, WITH_GAME | GUARD, [] { state_save_file(state_make_file_name()); }),
        single(CMD_LOAD_STATE_AS, WITH_GAME | GUARD | DIALOG, ui_load_state_as),
        single(CMD_SAVE_STATE_AS, WITH_GAME | GUARD | DIALOG, ui_save_state_as),
        single(CMD_PREVIOUS_SLOT, 0, [] { step_state_slot(-1); }),
        single(CMD_NEXT_SLOT, 0, [] { step_state_slot(1); }),
        {CMD_STATE_SLOT_FIRST, STATE_SLOT_COUNT, 0, ui_select_state_slot},
        single(CMD_SAVE_SRAM, WITH_GAME, ui_save_battery_ram),
        single(CMD_SAVE_RAM, WITH_NAMED_GAME | DIALOG, cheat_save_ram_file),
        single(CMD_PLAY_MOVIE, WITH_GAME | GUARD, ui_toggle_movie_playback),
        single(CMD_RECORD_MOVIE, WITH_GAME, ui_toggle_movie_recording),
        single(CMD_OPEN_AND_RECORD, GUARD | DIALOG, ui_open_and_record),
        {CMD_RECENT_ROM_FIRST, RECENT_ROM_COUNT, GUARD, open_recent_rom},
        single(CMD_CLEAR_HISTORY, REBUILD, [] { recent_roms = {}; }),
        single(CMD_QUIT, 0, ui_request_quit),
    };
}

// The rows for resolutions and screenshot types are sized by lists known only while the program
// runs. Two plugin formats, for example, make three screenshot types, with indexes 0 to 2.
std::vector<CommandRow> graphics_commands() {
    return {
        single(CMD_FULL_SCREEN, 0, toggle_full_screen),
        {CMD_DEVICE_FIRST, DEVICE_COUNT, 0,
         [](int device) { video_set_render_mode(full_screen, device, RENDER_MODE_REAPPLY, false); }},
        {CMD_RESOLUTION_FIRST, display_modes.size(), 0, set_resolution},
        {CMD_RENDER_MODE_FIRST, RENDER_MODE_COUNT, 0,
         [](int mode) { video_set_render_mode(full_screen, DISPLAY_KEEP, mode, true); }},
        single(CMD_PREVIOUS_RENDER_MODE, 0, [] { step_render_mode(-1); }),
        single(CMD_NEXT_RENDER_MODE, 0, [] { step_render_mode(1); }),
        {CMD_D3D_FILTER_FIRST, D3D_FILTER_COUNT, 0, video_set_d3d_filter},
        single(CMD_COLOR_ADJUST, GUARD | DIALOG, dialog_hooks.color_adjust),
        single(CMD_SOFTWARE_BLIT, 0, ui_toggle_software_blit),
        single(CMD_FRAME_SKIP_AUTO, 0, [] { ui_set_frame_skip(FRAME_SKIP_AUTO); }),
        single(CMD_FRAME_SKIP_UP, 0, [] { step_frame_skip(1); }),
        single(CMD_FRAME_SKIP_DOWN, 0, [] { step_frame_skip(-1); }),
        {CMD_FRAME_SKIP_FIRST, FRAME_SKIP_COUNT, 0, ui_set_frame_skip},
        {CMD_SCREENSHOT_TYPE_FIRST, 1 + plugin_screenshot_formats().size(), REBUILD,
         [](int index) { shot_format_index = index; }},
        single(CMD_SCREENSHOT, WITH_NAMED_GAME, shot_save),
        single(CMD_RECORD_VIDEO, REBUILD,
               [] { start_or_stop(video_capture_running(), start_capture, video_capture_stop); }),
    };
}

// The views count from 1 in `debug_mode`, where 0 means no debugger, so index 0 becomes mode 1.
// The single frame has no `GUARD` rule because `run_next_frame` looks at netplay itself.
std::vector<CommandRow> cpu_commands() {
    return {
        {CMD_DEBUG_VIEW_FIRST, DEBUG_VIEW_COUNT, 0, [](int index) { ui_set_debug_mode(index + 1); }},
        single(CMD_COUNTRY_AUTO, 0, [] { ui_set_country(COUNTRY_AUTO); }),
        {CMD_COUNTRY_FIRST, COUNTRY_COUNT, 0, ui_set_country},
        {CMD_COUNTRY_ORDER_FIRST, country_order.size(), 0, ui_set_country_order},
        single(CMD_HARD_RESET, GUARD | REBUILD, ui_reset_console),
        single(CMD_RESET_MAIN_68000, GUARD | REBUILD, ui_reset_main_68000),
        single(CMD_RESET_SUB_68000, GUARD | REBUILD, ui_reset_sub_68000),
        single(CMD_RESET_MASTER_SH2, GUARD | REBUILD, ui_reset_master_sh2),
        single(CMD_RESET_SLAVE_SH2, GUARD | REBUILD, ui_reset_slave_sh2),
        single(CMD_RESET_Z80, GUARD, ui_reset_z80),
        single(CMD_PERFECT_SYNC, 0, ui_toggle_perfect_sync),
        single(CMD_PAUSE, WITH_GAME | REBUILD, toggle_pause),
        single(CMD_NEXT_FRAME, WITH_MD_GAME, run_next_frame),
    };
}

// The logs are switches: whether one is running is read when the command runs, not when the table
// is built. Each asks for the kind of game it records, except the WAV log, which needs no game.
std::vector<CommandRow> sound_commands() {
    return {
        single(CMD_SOUND, 0, ui_toggle_sound),
        {CMD_SOUND_RATE_FIRST, std::size(SOUND_RATES), 0, ui_set_sound_rate},
        {CMD_VOLUME_FIRST, VOLUME_COUNT, 0, [](int step) { ui_set_volume(step * VOLUME_STEP); }},
        single(CMD_STEREO, 0, ui_toggle_stereo),
        single(CMD_Z80, 0, ui_toggle_z80),
        single(CMD_WAV_LOG, REBUILD, [] { start_or_stop(wav_dumping, wav_dump_start, wav_dump_stop); }),
        single(CMD_GYM_LOG, WITH_MD_GAME | REBUILD,
               [] { start_or_stop(gym_dumping, gym_dump_start, gym_dump_stop); }),
        single(CMD_QDL_LOG, WITH_MD_GAME | REBUILD,
               [] { start_or_stop(qdl_logging, qdl_log_start, qdl_log_finish); }),
        single(CMD_VGM_LOG, WITH_SMS_GAME | REBUILD,
               [] { start_or_stop(vgm_logging(), vgm_log_start, vgm_log_stop); }),
        single(CMD_PLAY_GYM, DIALOG | REBUILD, toggle_gym_playback),
    };
}

// With no drives the row for them has a count of 0 and drops out. "None" for the cartridge's size
// has a number of its own, apart from the range of sizes.
std::vector<CommandRow> options_commands() {
    return {
        single(CMD_CONTROLLERS, GUARD | DIALOG | REBUILD, dialog_hooks.controllers),
        single(CMD_HOTKEYS, GUARD | DIALOG | REBUILD, dialog_hooks.hotkeys),
        single(CMD_CONFIGURATION, GUARD | DIALOG | REBUILD, dialog_hooks.options),
        {CMD_CD_DRIVE_FIRST, size_t(cdrom_drive_count()), REBUILD,
         [](int drive) { cdrom_drive_index = drive; }},
        single(CMD_CD_SRAM_NONE, 0, [] { ui_set_cd_sram_size(SCD_BRAM_CART_NONE); }),
        {CMD_CD_SRAM_SIZE_FIRST, SCD_BRAM_CART_SIZE_COUNT, 0, ui_set_cd_sram_size},
        single(CMD_LOAD_CONFIG, GUARD | DIALOG, config_load_dialog),
        single(CMD_SAVE_CONFIG_AS, DIALOG, config_save_as_dialog),
        single(CMD_SAVE_CONFIG, 0, config_save_for_next_start),
        {CMD_CONFIGURE_PLUGIN_FIRST, plugin_all.size(), 0, run_plugin_routine<&PluginInterface::configure>},
    };
}

// The language changes at once, and the rebuilt menu follows. The rows for pages and plugins take
// their counts from the lists they index, so an index that gets through is within its list.
std::vector<CommandRow> help_commands() {
    return {
        {CMD_LANGUAGE_FIRST, MAX_LANGUAGES, REBUILD, [](int language) { language_index = language; }},
        single(CMD_HELP, 0, help_show_context),
        {CMD_MANUAL_PAGE_FIRST, std::size(MANUAL_PAGES), 0,
         [](int page) { help_show_page(MANUAL_PAGES[page].file); }},
        {CMD_ABOUT_PLUGIN_FIRST, plugin_all.size(), 0, run_plugin_routine<&PluginInterface::about>},
        single(CMD_ABOUT, 0, show_about),
    };
}

// Conditions that are not met end the command without a message from here. Netplay is asked only
// once those have passed, and the preparation for a dialog comes last, so a refused command
// neither cuts the sound nor leaves full screen. In these tests `&` binds tighter than `&&`, so
// they need no brackets.
void run_row(const CommandRow& row, int index) {
    if (row.rules & WITH_GAME && !game_running()) return;
    if (row.rules & WITH_MD_GAME && !md_family_running()) return;
    if (row.rules & WITH_SMS_GAME && !sms_started) return;
    if (row.rules & WITH_NAMED_GAME && (!current_game || rom_name.empty())) return;
    if (row.rules & GUARD && netplay_busy_guard()) return;
    if (row.rules & DIALOG) ui_prepare_for_dialog();
    row.run(index);
    if (row.rules & REBUILD) menu_build();
}

} // namespace

void ui_run_command(int command) {
    // A number that the table of toggles accepts goes no further, so the tables below must not
    // count on seeing it.
    if (ui_run_plain_toggle(command)) return;
    // Tables are built one at a time until a row matches, and a number that no row has does
    // nothing. The loop keeps its table alive while the command runs, so a command may change the
    // lists from which the table was made without losing its own row.
    for (const auto rows :
         {file_commands, graphics_commands, cpu_commands, sound_commands, options_commands, help_commands})
        for (const CommandRow& row : rows())
            if (command >= row.first && size_t(command - row.first) < row.count)
                return run_row(row, command - row.first);
}
