// The tables of the six menus. A label is its key in the language file and its English text, or one text
// that is both.
#include "frontend/menu.h"

#include "base/text.h"
#include "common/console.h"
#include "common/host.h"
#include "common/plugins.h"
#include "frontend/commands.h"
#include "frontend/help.h"
#include "frontend/language.h"
#include "frontend/menu_rows.h"
#include "frontend/netplay.h"
#include "frontend/plugin_host.h"
#include "frontend/toggles.h"
#include "machine/loader/loader.h"
#include "machine/region.h"
#include "machine/z80_bus.h"
#include "s32x/pwm.h"
#include "savedata/movie.h"
#include "savedata/settings.h"
#include "segacd/real_drive.h"
#include "segacd/settings.h"
#include "sms/vgm_log.h"
#include "sound/gym.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/qdl.h"
#include "sound/wav_dump.h"
#include "sound/ym2612.h"
#include "vdp/render.h"
#include "video/capture.h"
#include "video/output.h"
#include "video/pacing.h"
#include "video/screenshot.h"

#include <algorithm>

int show_menu = 1;

namespace {

constexpr auto fixed = MenuLabel::fixed;

MenuLabel number_label(int number) {
    return fixed(text_printf("&%d", number));
}

// Files are named after the game, so what makes files needs one with a name.
bool named_game_running() {
    return game_running() && !rom_name.empty();
}

MenuLabel recent_rom_label(int index) {
    constexpr const char* TAGS[] = {"---", "MD", "32X", "MS", "GG", "SCD", "SCDX"};
    const size_t console = unsigned(recent_rom_types[index]) / 2;
    const std::string name = text_to_utf8(path_resolve({}, recent_roms[index]).filename().native());
    return MenuLabel::verbatim(text_printf("%i. [%s]\t- %s", index + 1,
                                           TAGS[console < std::size(TAGS) ? console : 0], name.c_str()));
}

// The formatter would scatter the tables' rows.
// clang-format off

MenuRow history_rows() {
    const size_t count = std::ranges::find(recent_roms, "") - recent_roms.begin();
    return menu_group({
        menu_submenu({"Rom History", "&ROM History"}, {
            menu_range(CMD_RECENT_ROM_FIRST, count, recent_rom_label),
        }),
        menu_item(CMD_CLEAR_HISTORY, {"Clear History", "Clear &History"}),
    }).when(count > 0);
}

MenuRow cheats_menu() {
    return menu_submenu("Cheats", {
        menu_item(CMD_EDIT_CHEATS, {"Edit Cheats", "&Edit"}).hint("Ctrl+E"),
        menu_item(CMD_SEARCH_RAM, {"Search value", "&Search Value"}),
        menu_item(CMD_SAVE_RAM, {"Save RAM", "Save &RAM"}),
    });
}

MenuRow state_rows() {
    return menu_group({
        menu_item(CMD_LOAD_STATE_AS, {"Load State as", "Load State..."}).hint("Shift+F8"),
        menu_item(CMD_SAVE_STATE_AS, {"Save State as", "Save State as..."}).hint("Shift+F5"),
        menu_item(CMD_QUICK_LOAD, {"Load State", "Quick &Load"}).hint("F8"),
        menu_item(CMD_QUICK_SAVE, {"Save State", "Quick &Save"}).hint("F5"),
        menu_submenu({"Change State", "C&hange State"}, {
            menu_range(CMD_STATE_SLOT_FIRST, STATE_SLOT_COUNT, number_label),
        }).selected(CMD_STATE_SLOT_FIRST + state_slot).hint("F6-F7"),
        menu_item(CMD_SAVE_SRAM, "Save SRAM").hint("Ctrl+F5"),
    });
}

MenuRow movie_rows() {
    if (movie_playing()) return menu_item(CMD_PLAY_MOVIE, "Stop Input Movie");
    if (movie_recording()) return menu_item(CMD_RECORD_MOVIE, "Stop Record Input Movie");
    return menu_group({
        menu_item(CMD_PLAY_MOVIE, "Play Input Movie"),
        menu_item(CMD_RECORD_MOVIE, "Record Input Movie"),
    });
}

MenuRow file_menu() {
    const bool named_md_game = named_game_running() && md_family_running();
    return menu_submenu({"File", "&File"}, {
        menu_item(CMD_OPEN_ROM, {"Open Rom", "&Open ROM"}).hint("Ctrl+O"),
        menu_item(CMD_CLOSE_ROM, {"Free Rom", "&Close ROM"}).hint("Ctrl+C").when(game_running()),
        menu_item(CMD_BOOT_CD, {"Boot CD", "&Boot CD"}).hint("Ctrl+B"),
        menu_item(CMD_NETPLAY, {"Netplay", "&Netplay"}).when(netplay_available),
        menu_separator(),
        menu_item(CMD_GAME_GENIE, {"Game Genie", "&Game Genie"}).when(md_family_running()),
        menu_separator(),
        menu_group({cheats_menu(), state_rows()}).when(named_game_running()),
        menu_separator(),
        history_rows(),
        menu_separator(),
        menu_group({menu_item(CMD_ROM_INFO, {"Rom Info", "Rom &Info"}), movie_rows()}).when(named_md_game),
        menu_item(CMD_OPEN_AND_RECORD, "Open and Record Input").when(!named_md_game),
        menu_separator(),
        menu_item(CMD_QUIT, {"Quit", "&Quit"}),
    });
}

MenuRow device_menu() {
    return menu_submenu({"Device", "&Device"}, {
        menu_item(CMD_DEVICE_FIRST, fixed("GDI")).when(!full_screen),
        menu_range(CMD_DEVICE_FIRST + 1, {fixed("DirectDraw"), fixed("Direct3D")}),
    }).selected(CMD_DEVICE_FIRST + video_target().device);
}

MenuRow resolution_menu() {
    const auto label = [](int index) {
        return fixed(text_printf("%ix%i", display_modes[index].width, display_modes[index].height));
    };
    const auto current = std::ranges::find(display_modes, Extent{full_screen_width, full_screen_height});
    return menu_submenu({"Full Screen Resolution", "Full Screen R&esolution"}, {
        menu_range(CMD_RESOLUTION_FIRST, display_modes.size(), label),
    }).selected(CMD_RESOLUTION_FIRST + int(current - display_modes.begin()));
}

// Those of the modes from `first` on that have a routine.
MenuRow render_modes(int first, std::initializer_list<MenuLabel> labels) {
    MenuRow row = menu_range(CMD_RENDER_MODE_FIRST + first, labels);
    std::erase_if(row.items, [](const MenuItem& item) {
        return !render_mode_routine(item.command - CMD_RENDER_MODE_FIRST);
    });
    return row;
}

MenuRow render_menu() {
    const auto fits = [](int scale) {
        return !full_screen || Extent{full_screen_width, full_screen_height}.holds(VIDEO_BASE_SIZE * scale);
    };
    return menu_submenu({"Render", "&Render"}, {
        render_modes(RENDER_NORMAL, {{"Normal", "&Normal"}}),
        menu_submenu(fixed("2x"), {render_modes(RENDER_DOUBLE, {
            {"Double", "&Double"},
            {"Interpolated", "&Interpolated"},
            {"Scanline", "&Scanline"},
            "Interpolated Scanline",
            {"Scale2x", "Scale&2x"},
            {"50% Scanline", "&50% Scanline"},
            {"25% Scanline", "&25% Scanline"},
            "Interpolated 50% Scanline",
            "Interpolated 25% Scanline",
            {"2xSAI", "2xS&AI"},
            {"Super2xSAI", "S&uper2xSAI"},
            {"SuperEagle", "Super&Eagle"},
            {"hq2x", "&hq2x"},
        })}).when(fits(2)),
        menu_submenu(fixed("3x"), {render_modes(RENDER_TRIPLE, {
            "Triple",
            "Interpolated3x",
            {"Scale3x", "Scale&3x"},
            "hq3x",
        })}).when(fits(3)),
    }).selected(CMD_RENDER_MODE_FIRST + video_target().render_mode);
}

MenuRow d3d_filter_menu() {
    return menu_submenu({"Direct3D Filter", "Direct&3D Filter"}, {menu_range(CMD_D3D_FILTER_FIRST, {
        {"Point", "&Point"},
        {"Linear", "&Linear"},
        {"Flat Cubic", "&Flat Cubic"},
        {"Gaussian Cubic", "&Gaussian Cubic"},
        {"Anisotropic", "&Anisotropic"},
    })}).selected(CMD_D3D_FILTER_FIRST + video_target().d3d_filter);
}

MenuRow frame_skip_menu() {
    return menu_submenu({"Frame Skip", "&Frame Skip"}, {
        menu_item(CMD_FRAME_SKIP_AUTO, {"Frameskip Auto", "&Auto"}),
        menu_range(CMD_FRAME_SKIP_FIRST, FRAME_SKIP_COUNT, number_label),
    }).selected(frame_skip == FRAME_SKIP_AUTO ? CMD_FRAME_SKIP_AUTO : CMD_FRAME_SKIP_FIRST + frame_skip);
}

MenuRow layers_menu() {
    return menu_submenu({"Layers", "&Layers"}, {
        menu_item(CMD_LAYER_LOW, sms_started ? "Background" : "Background A").checked(vdp_show_low_priority),
        menu_item(CMD_LAYER_HIGH, "Background B").checked(vdp_show_high_priority).when(!sms_started),
        menu_item(CMD_LAYER_SPRITES, "Sprites").checked(vdp_show_sprites),
    });
}

MenuRow screenshot_type_menu() {
    MenuRow types = menu_item(CMD_SCREENSHOT_TYPE_FIRST, "Vexa Default");
    int next = CMD_SCREENSHOT_TYPE_FIRST + 1;
    for (const PluginInterface* plugin : plugin_screenshots) {
        const auto label = [plugin](int index) {
            return MenuLabel::verbatim(plugin->screenshot.formats[index].label);
        };
        const int count = plugin->screenshot.format_count;
        if (count <= 0) continue;
        types = menu_group({types, menu_separator(), menu_range(next, count, label)});
        next += count;
    }
    return menu_submenu({"Screen Shot Type", "Screen Shot &Type"}, {types})
        .selected(CMD_SCREENSHOT_TYPE_FIRST + shot_format_index).when(types.items.size() > 1);
}

MenuRow screenshot_rows() {
    const MenuLabel record = video_capture_running() ? MenuLabel{"Stop Video Record", "Stop V&ideo Record"}
                                                     : MenuLabel{"Record Video", "Record V&ideo"};
    return menu_group({
        screenshot_type_menu(),
        menu_item(CMD_SCREENSHOT, {"Screen Shot", "&Screen Shot"}).hint("Shift+Backspc"),
        menu_item(CMD_RECORD_VIDEO, record).when(!plugin_captures.empty()),
    });
}

MenuRow graphics_menu() {
    const MenuLabel other_target = full_screen ? MenuLabel{"Windowed Mode", "&Windowed Mode"}
                                               : MenuLabel{"Full Screen Mode", "&Full Screen Mode"};
    return menu_submenu({"Graphics", "&Graphics"}, {
        device_menu(),
        resolution_menu(),
        menu_item(CMD_FULL_SCREEN, other_target).hint("Alt+Enter"),
        menu_item(CMD_VSYNC, {"VSync", "&VSync"}).hint("Shift+F3").checked(video_target().vsync),
        menu_item(CMD_STRETCH, {"Stretch", "&Stretch"}).hint("Shift+F2").checked(video_target().stretch),
        menu_separator(),
        menu_item(CMD_COLOR_ADJUST, {"Color", "&Color Adjust..."}),
        render_menu(),
        d3d_filter_menu().when(video_target().device == DISPLAY_DIRECT3D),
        menu_separator(),
        menu_item(CMD_SPRITE_LIMIT, {"Sprite Limit", "S&prite Limit"}).checked(vdp_sprite_limit),
        frame_skip_menu(),
        layers_menu().when(game_running()),
        menu_separator(),
        screenshot_rows().when(named_game_running()),
    });
}

MenuRow debug_menu() {
    return menu_submenu({"Debug", "&Debug"}, {
        menu_range(CMD_DEBUG_VIEW_FIRST, {
            {"Genesis - 68000", "&Genesis - 68000"},
            {"Genesis - Z80", "Genesis - &Z80"},
            {"Genesis - VDP", "Genesis - &VDP"},
        }).when(md_family_running()),
        menu_range(CMD_DEBUG_VIEW_FIRST + 3, {
            {"SegaCD - 68000", "&SegaCD - 68000"},
            {"SegaCD - CDC", "SegaCD - &CDC"},
            {"SegaCD - GFX", "SegaCD - GF&X"},
        }).when(scd_started),
        menu_range(CMD_DEBUG_VIEW_FIRST + 6, {
            "32X - main SH2",
            "32X - sub SH2",
            "32X - VDP",
        }).when(s32x_started),
    }).selected(CMD_DEBUG_VIEW_FIRST + debug_mode - 1);
}

MenuRow country_menu() {
    const MenuLabel usa{"USA (NTSC)", "&USA (NTSC)"};
    const MenuLabel japan{"Japan (NTSC)", "&Japan (NTSC)"};
    const MenuLabel europe{"Europe (PAL)", "&Europe (PAL)"};
    const MenuLabel by_preference[] = {usa, japan, europe};
    const auto preferred = [&](int position) { return by_preference[country_order[position]]; };
    return menu_submenu({"Country", "&Country"}, {
        menu_item(CMD_COUNTRY_AUTO, {"Auto detect", "&Auto detect"}),
        menu_range(CMD_COUNTRY_FIRST, {japan, usa, europe, "Japan (PAL)"}),
        menu_separator(),
        menu_submenu({"Auto detection order", "&Auto detection order"}, {
            menu_range(CMD_COUNTRY_ORDER_FIRST, country_order.size(), preferred),
        }),
    }).selected(country == COUNTRY_AUTO ? CMD_COUNTRY_AUTO : CMD_COUNTRY_FIRST + country);
}

MenuRow reset_rows() {
    return menu_group({
        menu_item(CMD_HARD_RESET, {"Hard Reset", "&Hard Reset"}).hint("TAB"),
        menu_item(CMD_RESET_MAIN_68000, {"Reset 68K", "Reset &68000"}).when(md_started),
        menu_item(CMD_RESET_MAIN_68000, {"Reset main 68000", "Reset &main 68000"}).when(scd_started),
        menu_item(CMD_RESET_SUB_68000, {"Reset sub 68000", "Reset &sub 68000"}).when(scd_started),
        menu_item(CMD_RESET_MAIN_68000, {"Reset 68000", "Reset &68000"}).when(s32x_started),
        menu_item(CMD_RESET_MASTER_SH2, "Reset master SH2").when(s32x_started),
        menu_item(CMD_RESET_SLAVE_SH2, "Reset slave SH2").when(s32x_started),
        menu_item(CMD_RESET_Z80, {"Reset Z80", "Reset &Z80"}).when(md_family_running()),
    });
}

MenuRow cpu_menu() {
    return menu_submenu({"CPU", "&CPU"}, {
        debug_menu().when(game_running()),
        country_menu(),
        menu_separator(),
        reset_rows(),
        menu_separator(),
        menu_item(CMD_PERFECT_SYNC, {"Perfect Synchro", "&Perfect Synchro (slow)"})
            .hint("Ctrl+S").checked(cd_perfect_sync).when(scd_started || !game_running()),
        menu_separator(),
        menu_item(CMD_PAUSE, emu_paused || debug_mode ? "Resume Emulation" : "Pause Emulation")
            .hint("ESC").when(game_running()),
        menu_item(CMD_NEXT_FRAME, "Next Frame").hint("Enter").when(game_running() && !debug_mode),
    });
}

MenuRow rate_menu() {
    const auto label = [](int index) { return number_label(SOUND_RATES[index]); };
    return menu_submenu({"Rate", "&Rate"}, {menu_range(CMD_SOUND_RATE_FIRST, std::size(SOUND_RATES), label)})
        .selected(CMD_SOUND_RATE_FIRST + int(std::ranges::find(SOUND_RATES, sound_rate) - SOUND_RATES));
}

MenuRow volume_menu() {
    const auto label = [](int step) {
        const int percent = step * VOLUME_STEP;
        return fixed(text_printf("%s%d%%", percent <= 100 ? "&" : "", percent));
    };
    return menu_submenu({"Volume", "&Volume"}, {menu_range(CMD_VOLUME_FIRST, VOLUME_COUNT, label)})
        .selected(sound_volume % VOLUME_STEP ? CMD_NONE : CMD_VOLUME_FIRST + sound_volume / VOLUME_STEP);
}

MenuRow chip_rows() {
    const bool cd_possible = !md_started && !s32x_started;
    return menu_group({
        menu_item(CMD_Z80, fixed("&Z80")).checked(z80_state & Z80_STATE_ENABLED),
        menu_item(CMD_PSG, fixed("&PSG")).checked(psg_enabled),
        menu_item(CMD_DAC, fixed("&DAC")).checked(dac_enabled),
        menu_item(CMD_PCM, fixed("P&CM")).checked(pcm_enabled).when(cd_possible),
        menu_item(CMD_PWM, fixed("P&WM")).checked(pwm_sound_enabled).when(!md_started && !scd_started),
        menu_item(CMD_CDDA, fixed("CDD&A")).checked(cdda_enabled).when(cd_possible),
        menu_submenu(fixed("&YM2612"), {
            menu_item(CMD_YM2612, {"YM2612 Enable", "&Enable"}).checked(ym2612_enabled),
            menu_item(CMD_YM2612_IMPROVEMENT, {"YM2612 High Quality", "High &Quality"})
                .checked(ym2612_improved),
            menu_item(CMD_YM2612_SSGEG, {"YM2612 Enable SSG-EG", "Enable SSG-EG"})
                .checked(ym2612_ssgeg_enabled),
        }),
    });
}

MenuRow log_menu() {
    const auto log_item = [](int command, const char* format, bool running) {
        const std::string key = text_printf("%s %s", running ? "Stop" : "Start", format);
        return menu_item(command, {key, key + " Log"});
    };
    return menu_submenu({"Log sound", "&Log Sound"}, {
        log_item(CMD_WAV_LOG, "WAV", wav_dumping),
        log_item(CMD_VGM_LOG, "VGM", vgm_logging()).when(sms_started),
        log_item(CMD_GYM_LOG, "GYM", gym_dumping).when(md_family_running()),
        log_item(CMD_QDL_LOG, "QDL", qdl_logging).when(md_family_running()),
    });
}

MenuRow sound_menu() {
    return menu_submenu({"Sound", "&Sound"}, {
        menu_item(CMD_SOUND, {"Enable", "&Enable"}).checked(sound_enabled),
        menu_separator(),
        rate_menu(),
        volume_menu(),
        menu_item(CMD_STEREO, {"Stereo", "&Stereo"}).checked(sound_stereo),
        menu_item(CMD_ECHO, "Reverb").checked(sound_echo_enabled),
        menu_item(CMD_LOWPASS, {"Low-pass Filter", "Low-pass &Filter"}).checked(sound_lowpass_enabled),
        menu_separator(),
        chip_rows(),
        menu_separator(),
        log_menu(),
    });
}

MenuRow cd_drive_menu() {
    const auto label = [](int drive) { return MenuLabel::verbatim(cdrom_aspi_inquiry(drive)); };
    return menu_submenu("Current CD Drive", {
        menu_range(CMD_CD_DRIVE_FIRST, cdrom_drive_count(), label),
    }).selected(CMD_CD_DRIVE_FIRST + cdrom_drive_index).when(cdrom_drive_count() > 0);
}

MenuRow cd_sram_menu() {
    const auto label = [](int size) { return fixed(text_printf("&%d Kb", 8 << size)); };
    const int size = scd_plugged_bram_cart();
    return menu_submenu("Sega CD SRAM Size", {
        menu_item(CMD_CD_SRAM_NONE, {"None", "&None"}),
        menu_range(CMD_CD_SRAM_SIZE_FIRST, SCD_BRAM_CART_SIZE_COUNT, label),
    }).selected(size == SCD_BRAM_CART_NONE ? CMD_CD_SRAM_NONE : CMD_CD_SRAM_SIZE_FIRST + size);
}

// The plug-ins that have this routine, if there are any.
MenuRow plugins_menu(const MenuLabel& label, int first, void (*PluginInterface::*routine)()) {
    const auto name = [](int index) {
        return MenuLabel::verbatim(plugin_all[index]->name ? plugin_all[index]->name : "");
    };
    MenuRow row = menu_range(first, plugin_all.size(), name);
    std::erase_if(row.items, [&](const MenuItem& item) {
        return plugin_all[item.command - first]->*routine == nullptr;
    });
    return menu_submenu(label, {row}).when(!row.items.empty());
}

MenuRow options_menu() {
    return menu_submenu({"Options", "&Options"}, {
        menu_item(CMD_CONTROLLERS, {"Configure Keys", "Configure &Keys"}),
        menu_item(CMD_HOTKEYS, {"Hotkeys", "&Hotkeys"}),
        menu_separator(),
        cd_drive_menu(),
        cd_sram_menu(),
        menu_separator(),
        menu_item(CMD_SHOW_MENU, show_menu ? "Hide Menu" : "Show Menu").hint("Ctrl+M"),
        menu_separator(),
        menu_item(CMD_LOAD_CONFIG, {"Load config", "&Load config"}),
        menu_item(CMD_SAVE_CONFIG_AS, {"Save config as", "&Save config as"}),
        menu_separator(),
        plugins_menu(fixed("Plugins"), CMD_CONFIGURE_PLUGIN_FIRST, &PluginInterface::configure),
        menu_item(CMD_CONFIGURATION, {"Configuration", "&Configuration"}).hint("Ctrl+P"),
    });
}

MenuRow help_menu() {
    const std::vector<std::string> languages = ui_language_labels();
    const auto page_label = [](int page) {
        return MenuLabel{MANUAL_PAGES[page].key, MANUAL_PAGES[page].label};
    };
    return menu_submenu({"Help", "&Help"}, {
        menu_range(CMD_LANGUAGE_FIRST, languages.size(), [&](int index) { return fixed(languages[index]); })
            .selected(CMD_LANGUAGE_FIRST + language_index),
        menu_separator(),
        menu_range(CMD_MANUAL_PAGE_FIRST, std::size(MANUAL_PAGES), page_label).when(help_has_manual()),
        menu_separator(),
        plugins_menu({"About Plugins", "About &Plugins"}, CMD_ABOUT_PLUGIN_FIRST, &PluginInterface::about),
        menu_item(CMD_ABOUT, {"About", "&About"}),
    });
}

// clang-format on

void install(bool bar_in_window) {
    ui_load_language_list();
    MenuRow menus =
        menu_group({file_menu(), graphics_menu(), cpu_menu(), sound_menu(), options_menu(), help_menu()});
    menu_install(std::move(menus.items), bar_in_window && !full_screen);
}

} // namespace

void menu_build() {
    install(show_menu);
}

void menu_build_with_bar() {
    install(true);
}
