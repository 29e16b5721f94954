// The kinds of setting, and then the tables: key, global, default and the values that are possible.
#include "frontend/settings.h"

#include "base/text.h"
#include "common/folders.h"
#include "common/osd.h"
#include "frontend/app.h"
#include "frontend/choosers.h"
#include "frontend/commands.h"
#include "frontend/config.h"
#include "frontend/events.h"
#include "frontend/help.h"
#include "frontend/input.h"
#include "frontend/language.h"
#include "frontend/menu.h"
#include "frontend/toggles.h"
#include "machine/cartridge.h"
#include "machine/genesis.h"
#include "machine/loader/loader.h"
#include "machine/region.h"
#include "machine/z80_bus.h"
#include "platform/window.h"
#include "s32x/pwm.h"
#include "s32x/s32x.h"
#include "savedata/settings.h"
#include "segacd/settings.h"
#include "sms/sms.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/qdl.h"
#include "sound/ym2612.h"
#include "vdp/colors.h"
#include "vdp/render.h"
#include "video/effects.h"
#include "video/font_file.h"
#include "video/intro/intro.h"
#include "video/output.h"
#include "video/pacing.h"
#include "video/presenter.h"
#include "video/screenshot.h"

#include <algorithm>
#include <climits>
#include <map>

namespace {

// Builds the rows that carry values between the settings file and the globals. The helpers below
// each make one `Setting` from two closures: one mends a stored text and puts it into a global,
// the other turns the global back into text. The section functions list such rows, and
// `settings_sections` joins the sections. The closures hold references, so a row acts on what its
// global holds when it is called, not when it was built. Paths take a route of their own, because
// the text the user gave has to survive beside the resolved path.
int sms_show_logo = 0; // Only stored.

// The text as given for each path, such as `.\Save\`, which the absolute path can't give back. The
// key is the address of the global, so a copy of a path finds no entry here.
std::map<const Path*, std::string> path_texts;

// Both ends belong to the range. The default ends take in every int, so a row built without a
// range accepts any number.
struct Range {
    int low = INT_MIN;
    int high = INT_MAX;

    bool holds(int value) const { return value >= low && value <= high; }
};

// A count of 10 gives 0 to 9. A count of 0 gives 0 to -1, which holds nothing.
constexpr Range index_below(int count) {
    return {0, count - 1};
}

// Negative values are allowed, since a window on a second monitor can stand left of or above the
// main one.
constexpr Range DESKTOP_COORDINATE{-32000, 32000};
constexpr Range SCREEN_SIDE{200, 16384};
constexpr Range COLOR_CHANNEL{0, 255};
// In percent-like steps around 100, the default of both rows that use it.
constexpr Range ADJUSTMENT{0, 200};
constexpr Range FONT_NUMBER{1, 3};
constexpr int MAX_PERCENT = 1000; // Of the volume and of an SH-2's speed, which can be raised by hand.

// The base of the numeric rows. `set` runs on every read, also when the key is missing and the
// fallback is used, so reading always leaves a definite value behind. Both functions are copied
// into the row, but what they capture by reference must outlive it.
Setting computed(std::string key, int fallback, std::function<void(int)> set, std::function<int()> get) {
    return {std::move(key), [=](const StoredValue& stored) { set(stored.number(fallback)); },
            [=] { return std::to_string(get()); }};
}

// `mend` makes a possible value of whatever the file holds.
Setting mended(std::string key, int& global, int fallback, std::function<int(int)> mend) {
    // `mend` runs in both directions. A global that took an odd value while running is therefore
    // written in its mended form, while the global itself stays as it is. For a value to survive a
    // round trip, `mend` must leave its own results unchanged.
    return computed(
        std::move(key), fallback, [&global, mend](int value) { global = mend(value); },
        [&global, mend] { return mend(global); });
}

// Without a range, the module that reads the setting has its own rule for odd values.
Setting number(std::string key, int& global, int fallback, Range range = {}) {
    // A value out of range is replaced by the fallback, not moved to the nearest end: a contrast
    // of 250, with a range of 0 to 200 and a fallback of 100, becomes 100.
    return mended(std::move(key), global, fallback,
                  [=](int value) { return range.holds(value) ? value : fallback; });
}

// Any number but 0 counts as on and is stored as 1, so a 5 in the file comes back as 1.
Setting flag(std::string key, int& global, int fallback) {
    return mended(std::move(key), global, fallback, [](int value) { return value != 0; });
}

// Reads like a plain number without a range, but has its own way of writing.
Setting color(std::string key, int& global, int fallback) {
    Setting setting = number(std::move(key), global, fallback);
    // Printed as unsigned, so a colour with its top bit set doesn't get a minus sign: a global of
    // -1 is written as 4294967295.
    setting.write = [&global] { return std::to_string(uint32_t(global)); };
    return setting;
}

// The closure keeps only a view of the fallback, so its characters must outlive the row, as a
// literal's do.
Setting text(std::string key, std::string& global, std::string_view fallback) {
    return {std::move(key),
            [&global, fallback](const StoredValue& stored) { global = stored.text(fallback); },
            [&global] { return global; }};
}

// Goes through `settings_set_path` so that the path and its text change together. What is written
// is that text, so a relative folder stays relative in the file.
Setting path(std::string key, Path& global, std::string_view fallback) {
    return {
        std::move(key),
        [&global, fallback](const StoredValue& stored) { settings_set_path(global, stored.text(fallback)); },
        [&global] { return settings_path_text(global); }};
}

// Dropping the writer marks the row as one that is only read, while the reader it was built with
// still mends the value.
Setting read_only(Setting setting) {
    setting.write = nullptr;
    return setting;
}

// The reverse of `read_only`: the null reader keeps the file from changing the value. `value` is a
// view, so its characters must outlive the row.
Setting constant(std::string key, std::string_view value) {
    return {std::move(key), nullptr, [value] { return std::string(value); }};
}

// One of the two keys that share `color_mode_setting`. Only the one that is on is written.
Setting forced_color_mode(std::string key, ColorMode mode) {
    const auto read = [mode](const StoredValue& stored) {
        // The 555 row clears the shared setting first, so it must be read before the 565 row; the
        // other way round it would wipe out a stored 565. With both keys set to 1, 555 wins, since
        // the 565 row then no longer finds the setting on auto.
        if (mode == COLOR_MODE_FORCE_555) color_mode_setting = COLOR_MODE_AUTO;
        if (color_mode_setting == COLOR_MODE_AUTO && stored.number(0)) color_mode_setting = mode;
    };
    // In auto mode neither row matches, so both return nothing.
    const auto write = [mode] {
        return color_mode_setting == mode ? std::optional<std::string>("1") : std::nullopt;
    };
    return {std::move(key), read, write};
}

// The fallback serves a missing key only. An impossible mode becomes `RENDER_DOUBLE`, so -1 for
// the windowed mode gives that and not its default, `RENDER_NORMAL`.
Setting render_mode(std::string key, int& global, RenderMode fallback) {
    return mended(std::move(key), global, fallback,
                  [](int mode) { return index_below(RENDER_MODE_COUNT).holds(mode) ? mode : RENDER_DOUBLE; });
}

// As with the render modes, an impossible number has a fixed replacement: -1 for the window gives
// DirectDraw although the default there is GDI.
Setting device(std::string key, int& global, DisplayDevice fallback) {
    return mended(std::move(key), global, fallback, [](int value) {
        return index_below(DEVICE_COUNT).holds(value) ? value : DISPLAY_DIRECTDRAW;
    });
}

// The rate must equal an entry of `SOUND_RATES`. 48000 is not one, so it becomes the fallback and
// not the nearest rate.
Setting rate(std::string key, int fallback) {
    return mended(std::move(key), sound_rate, fallback,
                  [=](int value) { return std::ranges::count(SOUND_RATES, value) ? value : fallback; });
}

// The switch is one bit of `z80_state`; the mask keeps the other bits as they are. The writer
// gives the bit's own value, and the reader takes any number but 0 as on.
Setting z80_switch(std::string key, int fallback) {
    return computed(
        std::move(key), fallback,
        [](int on) { z80_state = (z80_state & ~Z80_STATE_ENABLED) | (on ? Z80_STATE_ENABLED : 0); },
        [] { return z80_state & Z80_STATE_ENABLED; });
}

// The two ends are treated differently: above the maximum the fallback is used, below 0 the value
// is raised to 0. So 1200 becomes 100 with that fallback, 1000 stays, and -5 becomes 0.
Setting sh2_speed(std::string key, int& global, int fallback) {
    return mended(std::move(key), global, fallback,
                  [=](int value) { return value > MAX_PERCENT ? fallback : std::max(value, 0); });
}

// Reading plugs the cart through the Sega CD module instead of storing a number, and writing asks
// that module what is plugged. The range starts at `SCD_BRAM_CART_NONE`, so having no cart is a
// choice that is kept and not replaced by the fallback.
Setting bram_cart(std::string key, int fallback) {
    const auto plug = [=](int size) {
        scd_bram_cart_size = 0;
        scd_plug_bram_cart(Range{SCD_BRAM_CART_NONE, SCD_BRAM_CART_SIZE_COUNT - 1}.holds(size) ? size
                                                                                               : fallback);
    };
    return computed(std::move(key), fallback, plug, scd_plugged_bram_cart);
}

SettingSection general_section() {
    // The default position centres a 320 by 240 window in the work area. With an area 1920 wide, X
    // is 960 - 160 = 800.
    const Extent area = window_work_area();
    // "Allow Idle" keeps the lowest bit, so a stored 2 means off here, where a flag would take it
    // as on. "Turbo Speed" ends one below `INT_MAX`, so that adding one to it can't overflow.
    std::vector<Setting> settings = {
        number("File Type Index", file_type_index, 1, {1, INT_MAX}),
        number("State Number", state_slot, 0, index_below(STATE_SLOT_COUNT)),
        number("Language", language_index, 0, index_below(MAX_LANGUAGES)),
        number("Window X", window_x, area.width / 2 - 160, DESKTOP_COORDINATE),
        number("Window Y", window_y, area.height / 2 - 120, DESKTOP_COORDINATE),
        number("Intro Style", intro_style, 4),
        color("Intro Color", intro_color, 0xFFFFFF),
        read_only(mended("Allow Idle", allow_idle, 0, [](int value) { return value & 1; })),
        read_only(number("Priority", thread_priority, 1)),
        flag("Compress Save States", compress_save_states, 1),
        flag("Compress Screen Shots", compress_screenshots, 1),
        flag("Compress Movies", compress_movies, 1),
        flag("Multiple Control Config", per_game_controls, 0),
        flag("Multiple Instances", multiple_instances, 0),
        flag("State Preview", state_preview_enabled, 1),
        flag("Auto Fix Checksum", auto_fix_checksum, 0),
        flag("Auto Pause", auto_pause, 0),
        flag("LED", show_cd_leds, 1),
        flag("Use Last Open Rom Dir", use_last_rom_dir, 1),
        flag("Switch Full Screen", full_screen_on_load, 1),
        flag("Disable screen saver", disable_screen_saver, 1),
        number("Turbo Speed", turbo_speed, 8, {0, INT_MAX - 1}),
        flag("Show Menu", show_menu, 1),
    };
    // Each entry gives two neighbouring rows, "Rom 0" and "Rom Type 0" for the first, tied
    // together by the index alone. The rows refer to the elements, which must stay in place while
    // the rows are in use.
    for (int index = 0; index < RECENT_ROM_COUNT; index++) {
        settings.push_back(text(text_printf("Rom %d", index), recent_roms[index], ""));
        settings.push_back(number(text_printf("Rom Type %d", index), recent_rom_types[index], 0));
    }
    return {"General", "general options", std::move(settings)};
}

// The defaults are relative and get resolved against `program_dir`. Both patch keys start with the
// same folder but have globals of their own, so changing one leaves the other.
SettingSection directories_section() {
    std::vector<Setting> settings = {
        path("Roms", rom_dir, R"(.\Roms\)"),
        path("Saved States", state_dir, R"(.\Save\)"),
        path("RAM Backup", sram_dir, R"(.\RAM\)"),
        path("Sound Dump", sound_dump_dir, R"(.\Dump\)"),
        path("Screen Shots", screenshot_dir, R"(.\Shots\)"),
        path("Patches", patch_dir, R"(.\Patch\)"),
        path("IPS Patches", ips_dir, R"(.\Patch\)"),
        path("Cheats", cheat_dir, R"(.\Cheats\)"),
        path("Config", config_dir, R"(.\Config\)"),
        path("Plugin", plugin_dir, R"(.\Plugins\)"),
    };
    return {"Directories", "vexa directories", std::move(settings)};
}

// The default names start with `.\`, which stands for the program's folder and not for the current
// one.
SettingSection files_section() {
    std::vector<Setting> settings = {
        path("Genesis Bios", genesis_bios_path, R"(.\Genesis_OS_ROM.bin)"),
        path("USA CD Bios", cd_bios_usa_path, R"(.\us_scd1_9210.bin)"),
        path("EUROPE CD Bios", cd_bios_europe_path, R"(.\eu_mcd1_9210.bin)"),
        path("JAPAN CD Bios", cd_bios_japan_path, R"(.\jp_mcd1_9112.bin)"),
        path("32X 68000 Bios", s32x_68000_bios_path, R"(.\32X_G_bios.bin)"),
        path("32X Master SH2 Bios", s32x_master_bios_path, R"(.\32X_M_bios.bin)"),
        path("32X Slave SH2 Bios", s32x_slave_bios_path, R"(.\32X_S_bios.bin)"),
        path("HMOffline", offline_help_path, R"(.\HMOffline.chm)"),
        path("Vexa Manual", manual_path, R"(.\manual.exe)"),
    };
    return {"Files", "vexa files", std::move(settings)};
}

// Font numbers count from 1, so a stored 0 falls back to font 1. Font 1 has a body and a border
// colour, the other two have one colour each.
SettingSection interface_section() {
    std::vector<Setting> settings = {
        flag("Show FPS", show_fps, 0),
        flag("Transparent FPS", transparent_fps, 0),
        number("FPS Font", fps_font, 1, FONT_NUMBER),
        flag("Show Message", show_message, 1),
        flag("Transparent Message", transparent_message, 0),
        number("Message Font", message_font, 1, FONT_NUMBER),
        text("Font1 Name", font1_name, "Out Run"),
        color("Font1 Body Color", font1_body_color, 0xFFFFFF),
        color("Font1 Border Color", font1_border_color, 0),
        text("Font2 Name", font2_name, "Shining Force 2"),
        color("Font2 Color", font2_color, 0),
        text("Font3 Name", font3_name, "Default"),
        color("Font3 Color", font3_color, 0),
    };
    return {"Interface", "interface options", std::move(settings)};
}

// "Full Screen" goes into `requested` and not into the live global, so `requested` must outlive
// the rows. "Force 555" must stay before "Force 565", because its reader resets the setting they
// share.
SettingSection graphics_section(RequestedState& requested) {
    std::vector<Setting> settings = {
        flag("Switch To 16bpp On Start", switch_to_16bpp, 0),
        flag("Full Screen", requested.full_screen, 0),
        number("Full Screen Res X", full_screen_width, 640, SCREEN_SIDE),
        number("Full Screen Res Y", full_screen_height, 480, SCREEN_SIDE),
        flag("Full Screen VSync", full_screen_vsync, 0),
        flag("Window VSync", window_vsync, 0),
        render_mode("Render Windowed", render_mode_windowed, RENDER_NORMAL),
        render_mode("Render Fullscreen", render_mode_full_screen, RENDER_DOUBLE),
        flag("Window Stretch", window_stretch, 0),
        flag("Full Screen Stretch", full_screen_stretch, 0),
        flag("Software Blit", software_blit, 0),
        number("Contrast", contrast, 100, ADJUSTMENT),
        number("Brightness", brightness, 100, ADJUSTMENT),
        flag("Greyscale", greyscale, 0),
        flag("Invert", invert_colors, 0),
        flag("Sprite Limit", vdp_sprite_limit, 1),
        number("Frame Skip", frame_skip, FRAME_SKIP_AUTO, {FRAME_SKIP_AUTO, FRAME_SKIP_COUNT - 1}),
        flag("Fast Blur", fast_blur, 0),
        forced_color_mode("Force 555", COLOR_MODE_FORCE_555),
        forced_color_mode("Force 565", COLOR_MODE_FORCE_565),
        device("Full Screen Device", full_screen_device, DISPLAY_DIRECTDRAW),
        device("Window Device", window_device, DISPLAY_GDI),
        number("Direct3D Filter Window", d3d_filter_window, 0, index_below(D3D_FILTER_COUNT)),
        number("Direct3D Filter Full Screen", d3d_filter_full_screen, 0, index_below(D3D_FILTER_COUNT)),
        flag("Draw Pixel P0", vdp_show_low_priority, 1),
        flag("Draw Pixel P1", vdp_show_high_priority, 1),
        flag("Draw Sprite Pixel", vdp_show_sprites, 1),
        read_only(number("Red Max", red_max, 255, COLOR_CHANNEL)),
        read_only(number("Green Max", green_max, 255, COLOR_CHANNEL)),
        read_only(number("Blue Max", blue_max, 255, COLOR_CHANNEL)),
    };
    return {"Graphics", "graphics options", std::move(settings)};
}

// The three preferred countries are the places of `country_order`, first choice first.
// `ui_set_country_order` turns the same array, so a new order is what the next write finds.
SettingSection cpu_section() {
    std::vector<Setting> settings = {
        number("Country", country, COUNTRY_AUTO, {COUNTRY_AUTO, COUNTRY_JAPAN_PAL}),
        number("Prefered Country 1", country_order[0], PREFER_USA),
        number("Prefered Country 2", country_order[1], PREFER_JAPAN),
        number("Prefered Country 3", country_order[2], PREFER_EUROPE),
        flag("Perfect Synchro", cd_perfect_sync, 0),
        sh2_speed("Main SH2 Speed", master_sh2_speed, 100),
        sh2_speed("Slave SH2 Speed", slave_sh2_speed, 100),
    };
    return {"CPU", "CPU", std::move(settings)};
}

// The cart's number is a size code, not a size: `ui_set_cd_sram_size` shows it as 8 << code, so
// the default 3 stands for 64 Kb.
SettingSection system_section() {
    std::vector<Setting> settings = {
        number("CD Drive", cdrom_drive_index, 0, index_below(CDROM_MAX_DRIVES)),
        bram_cart("Ram Cart Size", 3),
    };
    return {"System", "", std::move(settings)};
}

// "Show Logo" has a variable of this file behind it, so the key keeps its value from one reading
// to the next writing.
SettingSection master_system_section() {
    std::vector<Setting> settings = {
        flag("Use bright palette", sms_bright_palette, 1),
        flag("Enable YM2413", sms_ym2413_enabled, 1),
        flag("YM2413 high quality", sms_ym2413_hq, 0),
        flag("Show Logo", sms_show_logo, 0),
    };
    return {"Master System", "", std::move(settings)};
}

// Each key's default is its present value, so a file changes only the bindings that it names.
void add_player(std::vector<Setting>& settings, int player) {
    // A player called "1" would get keys such as "P1.Type". The result owns its characters, so
    // `name` may be a temporary.
    const auto key = [&](std::string_view name) { return text_fill("P%s.%s", {PLAYER_NAMES[player], name}); };
    const auto add = [&](std::string_view name, int& global) {
        // The global is passed twice: by reference as the target, and by value as the fallback.
        // That fallback is fixed when the row is built, so later changes of the binding don't move
        // it.
        settings.push_back(number(key(name), global, global));
    };

    // Two bits name the kind of pad. Only a port's first pad can stand for an adapter.
    const int type_bits = 0x03 | (player <= PAD_2 ? PAD_TYPE_TEAM_PLAYER : 0);
    int& type = pad_records[player].type;
    // Bits that the pad can't have are dropped and the rest is kept: for a pad after `PAD_2` the
    // mask is 3, so a stored 7 becomes 3.
    settings.push_back(mended(key("Type"), type, type, [=](int value) { return value & type_bits; }));
    // Must directly follow the "Type" row, since `back()` has to be that row for the line to stand
    // above the player's keys.
    settings.back().comment = text_fill("joystick %s", {PLAYER_NAMES[player]});

    KeyBindings& keys = key_bindings[player];
    // The table gives each button a name and a pointer to a member of `KeyBindings`, so one table
    // serves the fields of every player.
    for (const PadButton& button : PAD_BUTTONS)
        add(button.name, keys.*button.key);
    // The keys count from 1 and the array from 0, so "HotKey1" is `hotkeys[0]`. Two loops keep the
    // hotkeys together ahead of their buttons; a single loop would change the order of the rows.
    for (int hotkey = 0; hotkey < HOTKEY_COUNT; hotkey++)
        add(text_printf("HotKey%d", hotkey + 1), keys.hotkeys[hotkey]);
    for (int hotkey = 0; hotkey < HOTKEY_COUNT; hotkey++)
        add(text_printf("HotKey Buttons%d", hotkey + 1), keys.hotkey_buttons[hotkey]);
    add("Turbo", keys.turbo);
}

} // namespace

// "State" goes into `requested`, since the live `sound_enabled` has to tell whether the device is
// really open. "QDL DAC Precision" is clamped, so -3 becomes 0 and not the default 16.
SettingSection settings_sound_section(RequestedState& requested) {
    std::vector<Setting> settings = {
        flag("State", requested.sound_enabled, 1),
        rate("Rate", 22050),
        flag("Stereo", sound_stereo, 1),
        number("Volume", sound_volume, 100, {0, MAX_PERCENT}),
        flag("Lowpass Filter", sound_lowpass_enabled, 0),
        flag("Echo", sound_echo_enabled, 0),
        z80_switch("Z80 State", 1),
        flag("YM2612 State", ym2612_enabled, 1),
        flag("PSG State", psg_enabled, 1),
        flag("PSG Improvement", psg_improved, 0),
        flag("DAC State", dac_enabled, 1),
        flag("DAC Improvement", dac_improved, 0),
        flag("PCM State", pcm_enabled, 1),
        flag("PWM State", pwm_sound_enabled, 1),
        flag("CDDA State", cdda_enabled, 1),
        flag("YM2612 Improvement", ym2612_improved, 0),
        flag("YM2612 SSGEG", ym2612_ssgeg_enabled, 0),
        flag("Compress QDL", qdl_compress, 1),
        mended("QDL DAC Precision", qdl_dac_precision, 16,
               [](int value) { return std::clamp(value, 0, QDL_MAX_DAC_PRECISION); }),
    };
    return {"Sound", "sound options", std::move(settings)};
}

// The bindings in force at this call become the defaults of the rows, so it must be built while
// the globals hold the values that missing keys should get.
SettingSection settings_input_section() {
    SettingSection section{"Input", "vexa keys configuration", {}};
    for (int player = 0; player < PAD_COUNT; player++)
        add_player(section.settings, player);
    return section;
}

// Rows for full screen and sound point into `requested`, which must live as long as the result.
// Each call builds new rows, with the bindings of that moment as the input defaults.
std::vector<SettingSection> settings_sections(RequestedState& requested) {
    return {
        {"Application",
         "configuration file information",
         {constant("Name", APP_NAME), constant("Version", APP_VERSION)}},
        general_section(),
        directories_section(),
        files_section(),
        interface_section(),
        graphics_section(requested),
        settings_sound_section(requested),
        cpu_section(),
        system_section(),
        master_system_section(),
        settings_input_section(),
    };
}

// A path that was never set gets an empty entry here, so the result is an empty text and not a
// failure. The reference stays valid when other paths are added, as a map doesn't move its
// entries, but a later change of this path shows through it.
const std::string& settings_path_text(const Path& setting) {
    return path_texts[&setting];
}

void settings_set_path(Path& setting, std::string_view text) {
    // Path and text must change together. Assigning the global directly would leave the old text
    // in the map, and that text is what gets written.
    setting = path_resolve(program_dir, text);
    path_texts[&setting] = text;
}
