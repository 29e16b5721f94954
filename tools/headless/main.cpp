// vexa-headless: runs a game under the real front end for a number of frames, as fast as it can and with
// scripted buttons and commands, and writes out what was seen, heard and left in memory.
#include "options.h"
#include "outputs.h"

#include "common/console.h"
#include "common/folders.h"
#include "common/osd.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "frontend/game_service.h"
#include "frontend/input.h"
#include "machine/loader/loader.h"
#include "platform/headless/audio.h"
#include "platform/headless/clock.h"
#include "sound/output.h"
#include "video/pacing.h"
#include "video/presenter.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <unistd.h>

namespace {

// What the run leaves for the output files.
struct Results {
    int frames = 0;
    double console_seconds = 0;
    Picture picture;
    Recording recording;
};

int frames_per_second() {
    return region_pal ? 50 : 60;
}

int buttons_held(const Options& options, int frame) {
    int buttons = 0;
    for (const Press& press : options.presses)
        if (frame >= press.first_frame && frame <= press.last_frame) buttons |= press.buttons;
    return buttons;
}

// One frame, unpaced whatever the frame skip. The clock moves on by its length, so that messages expire.
void play_frame() {
    video_update_pads();
    video_render_frame();
    sound_write_frame();
    sound_step_segment(1);
    headless_clock_advance(1'000'000 / frames_per_second());
}

// The debugger's screen and the idle screens present themselves, which would put the message in the picture.
void work_without_message() {
    const bool message_active = std::exchange(osd_message_active, false);
    app_do_work();
    osd_message_active = message_active;
}

// Copying and presenting a picture take time, so each is done only where an output needs it.
void run_turn(const Options& options, int frame, Results& results) {
    const bool paused = game_running() && !app_is_playing() && !debug_mode;
    if (paused) return app_do_work();

    if (app_is_playing())
        play_frame();
    else
        work_without_message();
    const bool may_be_last = frame + 1 == options.frames || options.commands.contains(frame + 1);
    if (!options.picture.empty() && may_be_last) results.picture = take_screen_picture();
    if (!options.display.empty()) video_present_frame();
}

void run_commands(const Options& options, int frame, Results& results) {
    const auto [first, last] = options.commands.equal_range(frame);
    for (auto entry = first; entry != last && app_running; ++entry) {
        ui_run_command(entry->second);
        if (entry->second == CMD_NEXT_FRAME && emu_paused) results.picture = take_screen_picture();
    }
}

Results run_frames(const Options& options) {
    Results results{.picture = take_screen_picture(), .recording = {}};
    for (int frame = 0; frame < options.frames; frame++) {
        input_scripted_buttons = buttons_held(options, frame);
        run_commands(options, frame, results);
        if (!app_running) break;
        run_turn(options, frame, results);
        take_played_sound(results.recording);
        results.frames++;
        results.console_seconds += 1.0 / frames_per_second();
    }
    return results;
}

void write_outputs(const Options& options, const Results& results) {
    const auto write_if_asked = [](const Path& path, auto write) {
        if (!path.empty() && !write(path)) throw std::runtime_error("cannot write " + path.string());
    };
    write_if_asked(options.picture, [&](const Path& path) { return write_png(path, results.picture); });
    write_if_asked(options.display, [](const Path& path) { return write_png(path, take_window_picture()); });
    write_if_asked(options.wav, [&](const Path& path) { return write_wav(path, results.recording); });
    write_if_asked(options.ram, write_ram);
}

// Shuts the program down, and so saves the game's battery RAM, however the run ends.
struct RunningApp {
    explicit RunningApp(const Path& settings_file) {
        program_dir = std::filesystem::current_path();
        app_options = {.settings_file = settings_file, .unattended = true};
        ui_create_main_window();
    }
    RunningApp(const RunningApp&) = delete;
    ~RunningApp() { ui_shutdown(); }
};

void run(const Options& options) {
    if (!options.config.empty() &&
        !(path_is_file(options.config) && access(options.config.c_str(), R_OK) == 0))
        throw std::runtime_error("cannot read " + options.config.string());
    if (netsvc_looks_like_url(options.game.native())) throw std::runtime_error("cannot start a service URL");
    headless_audio.recording = !options.wav.empty();
    const RunningApp app(options.config);
    if (!rom_load_by_name(options.game)) throw std::runtime_error("cannot start " + options.game.string());

    const auto start = std::chrono::steady_clock::now();
    const Results results = run_frames(options);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    write_outputs(options, results);
    std::printf("frames=%d seconds=%.3f realtime=%.1f\n", results.frames, seconds.count(),
                results.console_seconds / seconds.count());
}

} // namespace

int main(int argc, char** argv) {
    try {
        run(parse_options(std::span(argv, argc).subspan(1)));
        return 0;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "vexa-headless: %s\n", error.what());
        return 1;
    }
}
