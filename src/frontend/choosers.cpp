// The choosers for games and settings files, and the two general ones.
#include "frontend/choosers.h"

#include "common/console.h"
#include "common/folders.h"
#include "common/osd.h"
#include "frontend/app.h"
#include "frontend/config.h"
#include "frontend/toggles.h"
#include "machine/loader/loader.h"
#include "sound/output.h"
#include "video/output.h"

// Asks the player for games and settings files and passes the answers to the loader and the
// configuration. Settings go through `choose`, which fills in a missing name and reduces the
// answer to a path. Games use the prompt directly, because the loader takes the whole choice. The
// filter picked for a game is kept here for the next time.
int file_type_index = 1;

namespace {

// The prompt is a parameter so that opening and saving share these steps. A cancelled prompt gives
// an empty result.
std::optional<Path> choose(std::optional<FileChoice> (*prompt)(const FileRequest&), FileRequest request) {
    if (request.name.empty())
        request.name = request.default_extension.empty() ? "default" : "default." + request.default_extension;
    const std::optional<FileChoice> choice = prompt(request);
    return choice ? std::optional(choice->path) : std::nullopt;
}

FileRequest config_request() {
    // One request serves both loading and saving. With a game running it proposes a file named
    // after the game in the settings folder, and otherwise the program's own file.
    return {.folder = game_running() ? config_dir : program_dir,
            .name = game_running() ? rom_name : CONFIG_FILE_NAME,
            .filters = {{"Configuration files (*.ini)", "*.ini"}, {"All files (*.*)", "*.*"}},
            .default_extension = "cfg",
            .confirm_overwrite = false};
}

} // namespace

void ui_prepare_for_dialog() {
    sound_clear_buffer();
    if (!full_screen) return;
    video_set_render_mode(false, DISPLAY_KEEP, RENDER_MODE_REAPPLY, true);
    // Set only when full screen was really left, so a dialog opened from a window does not bring
    // full screen on afterwards.
    restore_full_screen = true;
}

std::optional<Path> ui_open_file_dialog(FileRequest request) {
    return choose(prompt_open_file, std::move(request));
}

std::optional<Path> ui_save_file_dialog(FileRequest request) {
    return choose(prompt_save_file, std::move(request));
}

bool rom_open_dialog() {
    FileRequest request{.folder = rom_dir, .filters = rom_build_open_filter(), .default_extension = "smd"};
    // The stored number counts from 1 and the request from 0, so a stored 3 selects index 2. A
    // stored 0 wraps to a huge number and, like one past the end, leaves the request's default.
    if (size_t(file_type_index - 1) < request.filters.size()) request.filter_index = file_type_index - 1;
    const std::optional<FileChoice> choice = prompt_open_file(request);
    if (!choice) return false;
    // Remembered before the load, so the filter stays even if the game does not start.
    file_type_index = choice->filter_index + 1;
    return rom_load_choice(*choice);
}

bool config_save_as_dialog() {
    const std::optional<Path> path = ui_save_file_dialog(config_request());
    if (!path || !config_save(*path)) return false;
    osd_show_message("config saved in " + path->string(), UI_MESSAGE_MS);
    return true;
}

bool config_load_dialog() {
    const std::optional<Path> path = ui_open_file_dialog(config_request());
    if (!path) return false;
    config_load(*path);
    osd_show_message("config loaded from " + path->string(), UI_MESSAGE_MS);
    return true;
}
