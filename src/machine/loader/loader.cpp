// Loading, starting and closing a game.
#include "machine/loader/loader.h"

#include "base/text.h"
#include "common/console.h"
#include "common/folders.h"
#include "common/hooks.h"
#include "common/host.h"
#include "machine/genesis.h"
#include "machine/loader/consoles.h"
#include "machine/rom/header.h"
#include "machine/rom/image.h"
#include "sms/vgm_log.h"
#include "sound/gym.h"
#include "sound/qdl.h"
#include "sound/wav_dump.h"
#include "vdp/vdp.h"

#include <algorithm>

int use_last_rom_dir = 1;
int intro_style = INTRO_TV;
std::array<std::string, RECENT_ROM_COUNT> recent_roms;
std::array<int, RECENT_ROM_COUNT> recent_rom_types;

namespace {

struct ConsoleFilter {
    const char* description;
    const char* patterns;
    ConsoleType type;
};

constexpr ConsoleFilter CONSOLE_FILTERS[] = {
    {"Genesis roms (smd, bin, gen, zip, zsg)", "*.smd;*.bin;*.gen;*.zip;*.zsg", CONSOLE_TYPE_GENESIS},
    {"32X roms (32x, zip)", "*.32x;*.zip", CONSOLE_TYPE_32X},
    {"Master System roms (sms, zip)", "*.sms;*.zip", CONSOLE_TYPE_SMS},
    {"Game Gear roms (gg, zip)", "*.gg;*.zip", CONSOLE_TYPE_GAME_GEAR},
    {"Sega CD images (iso, bin, raw)", "*.iso;*.bin;*.raw", CONSOLE_TYPE_SEGACD_ISO},
};

// One of the open dialog's filters, and what choosing it forces.
struct OpenFilter {
    FileFilter filter;
    ConsoleType type = CONSOLE_TYPE_NONE;
    const ArchivePlugin* plugin = nullptr;
};

std::vector<OpenFilter> list_open_filters() {
    std::vector<OpenFilter> filters;
    filters.push_back({{"All suported files", "*.bin;*.smd;*.gen;*.32x;*.sms;*.gg;*.iso;*.raw;*.zip;*.zsg"}});
    for (const auto& [description, patterns, type] : CONSOLE_FILTERS)
        filters.push_back({{description, patterns}, type});
    for (const ArchivePlugin& plugin : rom_archive_plugins) {
        for (const FileFilter& filter : plugin.filters) {
            filters.front().filter.patterns += ';' + filter.patterns;
            filters.push_back({filter, CONSOLE_TYPE_NONE, &plugin});
        }
    }
    filters.push_back({{"All files (*.*)", "*.*"}});
    return filters;
}

// A disc has left no image that a cartridge console could be forced on.
ConsoleType force_type(ConsoleType detected, ConsoleType forced) {
    if (detected == CONSOLE_TYPE_NONE || forced == CONSOLE_TYPE_NONE) return detected;
    if (console_type_is_disc(detected) && !console_type_is_disc(forced)) return CONSOLE_TYPE_NONE;
    return ConsoleType(forced | (detected & CONSOLE_TYPE_INTERLEAVED));
}

// Readies the image that has just been loaded and starts its console. A failure leaves no game loaded.
bool start_game(const Path& path, ConsoleType type) {
    current_game = &game_record;
    game_record = {};
    rom_set_name_from_path(path);

    if (!console_type_is_disc(type)) {
        if (type & CONSOLE_TYPE_INTERLEAVED) rom_deinterleave_smd();
        if (type < CONSOLE_TYPE_SMS)
            rom_read_header();
        else
            rom_drop_copier_header();
    }
    game_record.console_type = type;

    if (console_start(path)) return true;
    rom_close();
    return false;
}

// A name is taken as it stands if there is such a file, and else as the settings file may hold it.
Path find_game(const Path& name) {
    const Path literal = (program_dir / name).lexically_normal();
    return path_is_file(literal) ? literal : path_resolve(program_dir, name.native());
}

bool load_game(const Path& name, const OpenFilter& chosen) {
    const Path path = find_game(name);
    if (!path_is_file(path)) return false;
    rom_close();

    const ConsoleType type = force_type(rom_detect_and_load(path, chosen.plugin), chosen.type);
    const bool started = type != CONSOLE_TYPE_NONE && start_game(path, type);
    if (started) {
        rom_history_add(path, type);
        if (use_last_rom_dir) rom_dir = path.parent_path();
        loader_hooks.game_started();
    }
    menu_build();
    return started;
}

void stop_sound_logs() {
    if (wav_dumping) wav_dump_stop();
    if (gym_dumping) gym_dump_stop();
    if (qdl_logging) qdl_log_finish();
    vgm_log_stop();
}

} // namespace

void rom_history_add(const Path& path, ConsoleType type) {
    const auto is_this_game = [&](const std::string& entry) {
        return text_equal_nocase(entry, path.native());
    };
    if (is_this_game(recent_roms[0])) return;

    // The entries move down as far as the game's old place, or else the last one drops out.
    const auto end = std::ranges::find(recent_roms, "");
    const auto old = std::find_if(recent_roms.begin(), end, is_this_game);
    const auto place = old != end ? old - recent_roms.begin() : RECENT_ROM_COUNT - 1;
    std::shift_right(recent_roms.begin(), recent_roms.begin() + place + 1, 1);
    std::shift_right(recent_rom_types.begin(), recent_rom_types.begin() + place + 1, 1);
    recent_roms[0] = path;
    recent_rom_types[0] = type;
}

bool rom_load_by_name(const Path& path) {
    return load_game(path, {});
}

std::vector<FileFilter> rom_build_open_filter() {
    std::vector<FileFilter> filters;
    for (const OpenFilter& entry : list_open_filters())
        filters.push_back(entry.filter);
    return filters;
}

bool rom_load_choice(const FileChoice& choice) {
    const auto filters = list_open_filters();
    const auto index = size_t(choice.filter_index);
    return load_game(choice.path, index < filters.size() ? filters[index] : OpenFilter());
}

bool rom_boot_cd() {
    rom_close();
    if (!start_game({}, CONSOLE_TYPE_SEGACD_ISO)) return false;
    loader_hooks.game_started();
    return true;
}

bool rom_start_received(std::string_view name, ByteView image) {
    rom_close();
    if (!rom_install(image) || !start_game(name, CONSOLE_TYPE_GENESIS)) return false;
    loader_hooks.game_started();
    return true;
}

void rom_close() {
    save_data_hooks.movie_stop();
    if (!current_game) return;
    loader_hooks.game_closing();

    // A game whose start has failed has loaded none of its files, and must not write over them.
    const bool has_run = game_running();
    if (has_run) {
        if (md_family_running()) save_data_hooks.cheat_save_code_file(); // Only they have loaded codes.
        stop_sound_logs();
        console_stop();
    }
    current_game = nullptr;

    vdp_reset();
    if (intro_style == INTRO_BIOS) md_start_idle_bios();
    if (has_run) loader_hooks.game_closed();
    ui_set_window_title({}, {});
    rom_name.clear();
}
