// The program under the fuzzer. It is started once, so all that an input has changed is put back by hand:
// a finding must show again when its input runs alone.
#include "fuzz/harness.h"

#include "common/console.h"
#include "common/folders.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "frontend/config.h"
#include "frontend/input.h"
#include "machine/genesis.h"
#include "machine/loader/loader.h"
#include "platform/headless/prompts.h"
#include "segacd/settings.h"
#include "sound/gym.h"
#include "support/app.h"
#include "support/folders.h"
#include "support/s32x.h"
#include "video/render_modes.h"

namespace {

constexpr std::string_view USUAL_SETTINGS = "[General]\nSwitch Full Screen=0\n[Graphics]\nFrame Skip=0\n";

// Both ends belong to the range, so a row built from a count ends in - 1: a first of 40 with a
// count of 4 runs from 40 to 43.
struct CommandRange {
    int first;
    int last;
};

// A row is picked before a command in it, so the lone tray command comes up about as often as all
// the render modes together. Any command numbered between the ends of a row is run too.
constexpr CommandRange COMMANDS[] = {
    {CMD_TOGGLE_CD_TRAY, CMD_TOGGLE_CD_TRAY},
    {CMD_QUICK_LOAD, CMD_QUICK_SAVE},
    {CMD_PREVIOUS_SLOT, CMD_SAVE_SRAM},
    {CMD_SPRITE_LIMIT, CMD_LAYER_SPRITES},
    {CMD_RENDER_MODE_FIRST, CMD_RENDER_MODE_FIRST + int(RENDER_MODE_COUNT) - 1},
    {CMD_FRAME_SKIP_FIRST, CMD_FRAME_SKIP_FIRST + FRAME_SKIP_COUNT - 1},
    {CMD_HARD_RESET, CMD_PERFECT_SYNC},
    {CMD_DEBUG_VIEW_FIRST, CMD_DEBUG_VIEW_FIRST + DEBUG_VIEW_COUNT - 1},
    {CMD_COUNTRY_AUTO, CMD_COUNTRY_FIRST + COUNTRY_COUNT - 1},
    {CMD_SOUND, CMD_VGM_LOG},
    {CMD_DAC_IMPROVEMENT, CMD_CDDA},
    {CMD_SOUND_RATE_FIRST, CMD_VOLUME_FIRST + VOLUME_COUNT - 1},
    {CMD_CD_SRAM_NONE, CMD_CD_SRAM_SIZE_FIRST + SCD_BRAM_CART_SIZE_COUNT - 1},
};

bool settings_changed = true; // Loading them takes longer than many an input.

void confine_paths() {
    for (Path* folder : {&rom_dir, &state_dir, &sram_dir, &sound_dump_dir, &screenshot_dir, &patch_dir,
                         &ips_dir, &cheat_dir, &config_dir})
        *folder = scratch_dir();
    genesis_bios_path = built_rom("tests/probe.gen");
    cd_bios_usa_path = cd_bios_europe_path = cd_bios_japan_path = built_rom("cd_bios.bin");
    use_our_32x_boot_roms();
}

void tidy_up() {
    if (gym_playing) gym_play_stop();
    rom_close();
    debug_mode = 0;
    input_scripted_buttons = 0;
    headless_prompts = {};
    // This comes last, so that anything written here while the game closes goes as well.
    for (const auto& entry : std::filesystem::directory_iterator(scratch_dir()))
        std::filesystem::remove_all(entry);
}

} // namespace

void fuzz_with_program(const std::function<void()>& work) {
    if (!app_running) start_app();
    input_reset_bindings();
    if (settings_changed) {
        fuzz_load_settings(USUAL_SETTINGS);
        // Cleared after the load, because fuzz_load_settings sets it. The other way round, every
        // input would load the settings again.
        settings_changed = false;
    }
    // Needed even when no settings were loaded: start_random_cd leaves the BIOS paths on a scratch
    // file, which tidy_up then deletes.
    confine_paths();
    work();
    tidy_up();
}

void fuzz_run(const FuzzTarget& target, ByteView input) {
    Dice dice(input);
    fuzz_with_program([&] { target.run(dice); });
}

void fuzz_load_settings(std::string_view text) {
    config_load(write_scratch_file(CONFIG_FILE_NAME, text));
    // The text may have named folders or BIOS files of its own, so these are overwritten before
    // anything can use them.
    confine_paths();
    settings_changed = true;
}

void fuzz_run_command(Dice& dice) {
    const auto [first, last] = dice.pick(COMMANDS);
    // The + 1 lets the last command come up. A row of one command gives below(1), which is 0 but
    // still uses up a byte of the input.
    ui_run_command(first + int(dice.below(last - first + 1)));
    settings_changed = true;
}

void fuzz_play(int turns) {
    while (turns-- > 0)
        app_do_work();
}
