// Reads and writes the settings file by the tables of settings.cpp, and does the work that new settings need.
#include "frontend/config.h"

#include "base/files.h"
#include "base/text.h"
#include "common/folders.h"
#include "frontend/app.h"
#include "frontend/menu.h"
#include "frontend/settings.h"
#include "frontend/toggles.h"
#include "machine/region.h"
#include "savedata/movie.h"
#include "sound/output.h"
#include "sound/ym2612.h"
#include "vdp/colors.h"
#include "vdp/vdp.h"
#include "video/font_file.h"
#include "video/output.h"

#include <tuple>

// Loads, saves and swaps settings by walking tables of sections, in which each setting brings its
// own read and write functions. Loading lets these functions fill the settings first and then
// rebuilds what depends on them: colour tables, video mode, fonts, sound and menu. Full screen and
// sound go through a RequestedState, because changing them takes more than storing a number. The
// keys of one game use the input section alone, in a file of their own.
int per_game_controls = 0;

namespace {

void read_section(const Ini& ini, const SettingSection& section) {
    for (const Setting& setting : section.settings)
        if (setting.read) setting.read({ini, section.name, setting.key});
}

// A setting without a write function, or whose function returns nothing, loses its key line but
// keeps its comment.
std::string section_text(const SettingSection& section) {
    std::string text = section.comment.empty() ? "" : text_fill("; %s\n", {section.comment});
    text += text_fill("[%s]\n", {section.name});
    for (const Setting& setting : section.settings) {
        if (!setting.comment.empty()) text += text_fill("; %s\n", {setting.comment});
        const std::optional<std::string> value = setting.write ? setting.write() : std::nullopt;
        // A file's name can hold a line end, which must not let it write lines of its own.
        if (value)
            text += text_fill("%s=%s\n", {setting.key, value->substr(0, value->find_first_of("\r\n"))});
    }
    return text;
}

auto sound_chip_setup() {
    return std::tuple(sound_rate, sound_stereo, ym2612_improved);
}

Path game_keys_file() {
    return game_file(config_dir, ".ini");
}

} // namespace

void config_load(const Path& path) {
    const PlayersPadTypes pad_types;
    const Ini ini = ini_load(path);
    // Must be taken before the sections are read, as they overwrite these three values.
    const auto old_setup = sound_chip_setup();
    RequestedState requested;
    for (const SettingSection& section : settings_sections(requested))
        read_section(ini, section);
    md_check_country_order();

    vdp_cram_dirty = true;
    vdp_build_color_tables();
    video_set_render_mode(requested.full_screen, DISPLAY_KEEP, RENDER_MODE_REAPPLY, true);
    config_load_fonts();

    if (sound_chip_setup() != old_setup) ui_restart_sound();
    // Switching the sound sets every chip's switch too. The file's own hold, unless the device has failed.
    if (requested.sound_enabled != sound_enabled && ui_toggle_sound())
        read_section(ini, settings_sound_section(requested));
    menu_build_with_bar();
}

bool config_save(const Path& path) {
    const PlayersPadTypes pad_types;
    // What is written is the state in effect now, in the same form that loading fills with wishes.
    RequestedState current{full_screen, sound_enabled};
    std::string text = "; Vexa configuration file\n";
    for (const SettingSection& section : settings_sections(current))
        text.append("\n").append(section_text(section));
    return file_replace(path, bytes_of(text));
}

void config_save_for_next_start() {
    if (!app_options.unattended) config_save(app_options.settings_file);
}

void config_load_game_keys() {
    if (per_game_controls) read_section(ini_load(game_keys_file()), settings_input_section());
}

void config_save_game_keys() {
    if (!per_game_controls) return;
    // Stored first, because the next line replaces the keys in use with those of the general file.
    file_replace(game_keys_file(), bytes_of(section_text(settings_input_section())));
    read_section(ini_load(app_options.settings_file), settings_input_section());
}
