// The choosers and messages around the save-data layer.
#include "frontend/save_commands.h"

#include "base/files.h"
#include "common/console.h"
#include "common/folders.h"
#include "common/game.h"
#include "common/osd.h"
#include "frontend/choosers.h"
#include "frontend/toggles.h"
#include "machine/cartridge.h"
#include "savedata/battery.h"
#include "savedata/movie.h"
#include "savedata/ram_search.h"
#include "savedata/settings.h"
#include "savedata/state.h"
#include "sms/sms.h"

namespace {

// Asks the player for a file and passes the choice to the code that saves or loads states, movies
// and memory dumps. Small builders fill in the dialog requests, so that related commands offer the
// same folder and file types. A cancelled dialog gives no path, and the command then ends without
// writing or loading anything.
FileRequest state_request(const char* title) {
    const FileFilter states =
        sms_started ? FileFilter{"State files (*.ms?)", "*.ms*"} : FileFilter{"State files (*.sv?)", "*.sv*"};
    return {.title = title, .folder = state_dir, .filters = {states, {"All files (*.*)", "*.*"}}};
}

FileRequest movie_request(const char* title, const FileFilter& movies, const std::string& extension) {
    return {.title = title,
            .folder = sound_dump_dir,
            .name = rom_name + "." + extension,
            .filters = {movies, {"All Files", "*.*"}},
            .default_extension = extension};
}

// The filter shows both kinds of movie, while the compression setting picks the proposed name and
// default extension: "mvz" when it is on, "mvr" when it is off.
FileRequest movie_request(const char* title) {
    return movie_request(title, {"Vexa Input Record (*.mvr; *.mvz)", "*.mvr;*.mvz*"},
                         compress_movies ? "mvz" : "mvr");
}

void save_dump(const char* description, const std::string& extension, ByteView contents) {
    const std::optional<Path> path =
        ui_save_file_dialog({.folder = program_dir,
                             .name = rom_name + "." + extension,
                             .filters = {{description, "*." + extension}, {"All files (*.*)", "*.*"}},
                             .default_extension = extension});
    if (path) file_replace(*path, contents);
}

} // namespace

void ui_load_state_as() {
    if (const std::optional<Path> path = ui_open_file_dialog(state_request("Load state")))
        state_load_file(*path);
}

void ui_save_state_as() {
    if (const std::optional<Path> path = ui_save_file_dialog(state_request("Save state")))
        state_save_file(*path);
}

// A Master System game has its own save and ends here. Other games save the cartridge's memory,
// and a Sega CD game the console's backup memory as well.
void ui_save_battery_ram() {
    if (sms_started) return sms_sram_save();
    md_save_sram();
    if (scd_started) bram_save();
}

// The first call asks for a file and plays it, the next one stops it. A running recording is
// checked first, so that this command can't end it.
void ui_toggle_movie_playback() {
    if (movie_recording()) return;
    if (movie_playing()) return movie_stop();
    ui_prepare_for_dialog();
    const std::optional<Path> path = ui_open_file_dialog(movie_request("Load Movie"));
    if (path && !movie_start_playback(*path)) osd_show_localized("Error opening movie file", UI_MESSAGE_MS);
}

void ui_toggle_movie_recording() {
    if (movie_playing()) return;
    if (movie_recording()) return movie_stop();
    ui_prepare_for_dialog();
    const std::optional<Path> path = ui_save_file_dialog(movie_request("Save Movie"));
    if (path && !movie_start_recording(*path, true))
        osd_show_localized("Error creating movie file", UI_MESSAGE_MS);
}

void ui_open_and_record() {
    // Recording is offered only once a game has been opened; if that fails or is cancelled, no
    // second dialog appears.
    if (!rom_open_dialog()) return;
    ui_prepare_for_dialog(); // The game's start may have gone to full screen.
    const std::optional<Path> path =
        ui_save_file_dialog(movie_request("Save Movie", {"Vexa+ Input Record (*.mvr)", "*.mvr*"}, "mvr"));
    if (path && !movie_start_recording(*path, false))
        osd_show_localized("Error creating file", UI_MESSAGE_MS);
}

void cheat_save_ram_file() {
    save_dump("Binary RAM file (*.ram)", "ram", cheat_ram_fetch());
}

void ramsearch_save_results(std::span<const uint32_t> offsets) {
    // The text is a temporary that lives until the whole statement ends, so the bytes stay valid
    // while the dialog is open and the file is written.
    save_dump("Text files (*.txt)", "txt", bytes_of(ramsearch_results_text(offsets)));
}
