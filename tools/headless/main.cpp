// vexa-headless: runs a game for a number of frames as fast as it can, with scripted buttons, and writes
// out what was seen, heard and left in memory. It serves tests and benchmarks.
#include "options.h"
#include "outputs.h"

#include "common/console.h"
#include "common/folders.h"
#include "common/host.h"
#include "machine/loader/consoles.h"
#include "machine/loader/loader.h"
#include "platform/headless/audio.h"
#include "sound/output.h"
#include "vdp/colors.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

void ui_set_window_title(std::string_view, std::string_view) {}

void menu_build() {}

std::string ui_localize(std::string_view, std::string_view english) {
    return std::string(english);
}

namespace {

void hold_buttons(const Options& options, int frame) {
    PadRecord& pad = pad_records[PAD_1];
    pad = {.type = pad.type};
    for (const Press& press : options.presses)
        if (frame >= press.first_frame && frame <= press.last_frame)
            for (const PadButton button : press.buttons)
                pad.*button = PAD_PRESSED;
}

void write_output(const Path& path, bool (*write)(const Path&)) {
    if (!path.empty() && !write(path)) throw std::runtime_error("cannot write " + path.string());
}

void run(const Options& options) {
    program_dir = std::filesystem::current_path();
    headless_audio.recording = !options.wav.empty();
    consoles_init();
    vdp_build_color_tables();
    if (!rom_load_by_name(options.game)) throw std::runtime_error("cannot start " + options.game.string());

    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < options.frames; frame++) {
        hold_buttons(options, frame);
        frame_render_fn();
        sound_write_frame();
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const double played_seconds = options.frames / (region_pal && !sms_started ? 50.0 : 60.0);

    write_output(options.picture, write_picture);
    write_output(options.wav, write_wav);
    write_output(options.ram, write_ram);
    rom_close();
    std::printf("frames=%d seconds=%.3f realtime=%.1f\n", options.frames, seconds.count(),
                played_seconds / seconds.count());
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
