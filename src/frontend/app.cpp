// Start-up, the main loop and shutdown. One thread does everything: each turn of the loop takes the waiting
// events and then does one piece of work.
#include "frontend/app.h"

#include "base/ini.h"
#include "base/text.h"
#include "common/console.h"
#include "common/folders.h"
#include "common/host.h"
#include "debugger/debugger.h"
#include "frontend/config.h"
#include "frontend/events.h"
#include "frontend/game_service.h"
#include "frontend/input.h"
#include "frontend/netplay.h"
#include "frontend/plugin_host.h"
#include "frontend/shortcuts.h"
#include "machine/genesis.h"
#include "machine/loader/consoles.h"
#include "machine/loader/loader.h"
#include "platform/instance.h"
#include "platform/joystick.h"
#include "platform/process.h"
#include "platform/window.h"
#include "savedata/movie.h"
#include "savedata/savedata.h"
#include "segacd/disc.h"
#include "sound/gym.h"
#include "sound/md_sound.h"
#include "sound/output.h"
#include "video/capture.h"
#include "video/effects.h"
#include "video/intro/intro.h"
#include "video/output.h"
#include "video/pacing.h"
#include "video/presenter.h"
#include "video/screenshot.h"

#include <cstdlib>
#include <utility>

// Runs the program from its start to its exit code. `app_main` settles the folder and the instance
// lock, has the window and the layers created, and then alternates between `ui_handle_events` and
// `app_do_work` until `app_running` is cleared. Hooks installed during creation tie the loader's
// events to the settings, the screen mode and netplay. `app_running` also tells the exit handler
// whether the loop was cut short, so it must be false before an ordinary shutdown.
bool app_running = false;
bool app_active = false;
bool restore_full_screen = false;

int multiple_instances = 0;
int thread_priority = 1;
int full_screen_on_load = 1;
int disable_screen_saver = 1;

AppOptions app_options;

namespace {

constexpr unsigned DEBUGGER_SLEEP_MS = 10;
constexpr unsigned PAUSE_SLEEP_MS = 250;

// What the window shows while no game is loaded.
struct Intro {
    IntroStyle style;
    void (*step)();
    unsigned sleep_ms;
};

void intro_boot_rom_step() {
    md_frame_render();
    video_present_frame();
}

void intro_none_step() {
    video_clear_idle();
    video_present_frame();
}

// Rows are looked up by style, so their order is free. `INTRO_BLANK` has an empty step: its turns
// draw nothing and only sleep.
constexpr Intro INTROS[] = {
    {INTRO_LOGO, intro_logo_step, 5},      {INTRO_STRANGE, intro_strange_step, 10},
    {INTRO_BIOS, intro_boot_rom_step, 20}, {INTRO_TV, intro_tv_step, 20},
    {INTRO_CIRCLE, intro_circle_step, 10}, {INTRO_BURN, intro_burn_step, 10},
    {INTRO_SMOKE, intro_smoke_step, 10},   {INTRO_BLANK, [] {}, 10},
};
constexpr Intro NO_INTRO = {INTRO_NONE, intro_none_step, 200};

// A style that has no row, whatever its number, gets `NO_INTRO`, so the caller has a step to run
// in any case.
const Intro& current_intro() {
    for (const Intro& intro : INTROS)
        if (intro.style == intro_style) return intro;
    return NO_INTRO;
}

void apply_thread_priority() {
    // Below normal, normal, above normal, highest, normal and time critical.
    constexpr int NICENESS[] = {5, 0, -5, -10, 0, -15};
    // The cast turns a negative setting into a huge number, so one comparison covers both ends: -1
    // and 6 change nothing, and 3 gives a niceness of -10. A lower niceness means a larger share
    // of the processor.
    if (size_t(thread_priority) < std::size(NICENESS)) process_change_niceness(NICENESS[thread_priority]);
}

void on_game_started() {
    config_load_game_keys();
    if (!full_screen && full_screen_on_load && !app_options.unattended)
        video_set_render_mode(true, DISPLAY_KEEP, render_mode_full_screen, true);
}

void on_game_closing() {
    // A pause that outlived its game would hide every message on the idle screen.
    emu_paused = false;
    // `app_do_work` tests the debugger before the idle screen, so a view left open would go on
    // being drawn with no game behind it.
    debug_mode = 0;
    netplay_game_running = false;
    netsvc_close();
}

void install_hooks() {
    savedata_install_hooks();
    loader_hooks.game_started = on_game_started;
    loader_hooks.game_closing = on_game_closing;
    loader_hooks.game_closed = config_save_game_keys;
    video_update_pads = input_update_pads;
    // The question is asked anew at each call, so a movie or netplay game begun after the hooks
    // were installed counts too.
    shot_frames_are_counted = [] { return netplay_game_running || movie_running(); };
}

void open_service_game(const ServiceUrl& url) {
    // Without an image there is nothing to start, and only the menu is rebuilt. An image that
    // fails to start also ends the service's connection.
    const std::optional<Bytes> image = netsvc_fetch_rom(url);
    if (image && !rom_start_received(url.game, *image)) netsvc_close();
    menu_build();
}

void open_command_line(std::string_view line) {
    if (const std::optional<ServiceUrl> url = netsvc_parse_url(line)) return open_service_game(*url);
    // Keeps what stands between the first two quotes: `"a b.bin" x` has its second quote at 8, so
    // 7 characters are taken from position 1. If the second quote is missing, the count is far too
    // large and `substr` stops at the end of the line.
    if (line.starts_with('"')) line = line.substr(1, line.find('"', 1) - 1);
    if (!line.empty()) rom_load_by_name(line);
}

// When the screen goes away, as it does at the end of a desktop session, the toolkit calls exit from inside
// its event loop. The game and the settings are saved all the same.
void save_if_cut_short() {
    // After an ordinary end the flag is already false and the handler does nothing. Clearing it
    // here also keeps the work below from being done twice.
    if (!std::exchange(app_running, false)) return;
    window_abandon();
    rom_close();
    config_save_for_next_start();
    query_socket_close();
}

} // namespace

void ui_set_window_title(std::string_view system_name, std::string_view game_name) {
    if (game_name.empty()) game_name = "No rom";
    window_set_title(system_name.empty() ? text_fill("%s - [%s]", {APP_NAME, game_name})
                                         : text_fill("%s - [%s: %s]", {APP_NAME, system_name, game_name}));
}

bool ui_create_main_window() {
    if (!window_create()) return false;
    app_active = true;
    ui_set_window_title({}, {});
    ui_install_shortcuts();

    install_hooks();
    consoles_init();
    md_sound_init();
    sound_enabled = 0; // No device is open until the settings ask for one.
    // The default bindings go in before `config_load`, so that what the settings bring is not
    // wiped by them.
    input_reset_bindings();
    video_list_display_modes();
    config_load(app_options.settings_file);
    plugin_scan(window_native_handle());

    window_show();
    joystick_open();
    cdrom_init();
    netplay_bind();
    menu_build();
    apply_thread_priority();
    md_start_idle_bios();
    // A video failure still returns true. `app_main` then skips the command line and the loop, but
    // goes through the whole shutdown.
    app_running = !video_failed;
    return true;
}

void ui_shutdown() {
    // The game closes first, while the sound, the drives and the window still exist. The window
    // goes last, after the plugins that were given its handle.
    rom_close();
    config_save_for_next_start();
    video_end();
    joystick_close();
    sound_release();
    cdrom_shutdown();
    netplay_unbind();
    video_capture_stop();
    plugin_unload_all();
    window_destroy();
}

bool app_is_playing() {
    return game_running() && app_active && !emu_paused && !debug_mode;
}

void app_do_work() {
    movie_save_progress(); // A paused recording is saved too.
    // The order of the tests decides: an open debugger view wins over a pause, and a game that
    // runs without the window's focus falls to the paused picture below.
    if (app_is_playing()) {
        video_run_frames();
    } else if (debug_mode) {
        dbg_draw_screen();
        video_present_frame();
        window_wait(DEBUGGER_SLEEP_MS);
    } else if (game_running()) {
        video_pause_fade_step();
        video_present_frame();
        window_wait(PAUSE_SLEEP_MS);
    } else if (gym_playing) {
        gym_play_pump();
        intro_logo_step();
    } else {
        const Intro& intro = current_intro();
        intro.step();
        window_wait(intro.sleep_ms);
    }
}

int app_main(std::string_view command_line) {
    std::error_code ignored; // In a folder that has been removed, the program runs but saves nothing.
    program_dir = std::filesystem::current_path(ignored);
    app_options = {.settings_file = program_dir / CONFIG_FILE_NAME};
    // This one setting is read straight from the file, because the lock must be decided before
    // there is a window or a loaded configuration.
    multiple_instances = ini_get_int(ini_load(app_options.settings_file), "General", "Multiple Instances", 0);
    if (!multiple_instances && !instance_lock("VEXA_MUTEX")) return EXIT_SUCCESS;

    if (!ui_create_main_window()) return EXIT_FAILURE;
    std::atexit(save_if_cut_short);
    query_socket_open();
    if (app_running) open_command_line(command_line);
    // Events come before the test, so a request to quit ends the loop without another turn of
    // work.
    for (ui_handle_events(); app_running; ui_handle_events()) {
        netsvc_report_disconnect();
        app_do_work();
    }
    query_socket_close();
    ui_shutdown();
    return video_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
