// The one list of the consoles: how each is built, started, reset and stopped.
#include "machine/loader/consoles.h"

#include "common/console.h"
#include "common/game.h"
#include "common/hooks.h"
#include "machine/cartridge.h"
#include "machine/genesis.h"
#include "machine/z80_bus.h"
#include "s32x/s32x.h"
#include "segacd/disc.h"
#include "segacd/segacd.h"
#include "segacd/sub_bus.h"
#include "sms/sms.h"

// Must come before the first start, whose resets work on the processor contexts set up here.
void consoles_init() {
    md_init_main_cpu();
    md_init_sub_cpu();
    md_z80_init();
}

bool console_start(const Path& path) {
    // The interleaved flag tells of the file's layout, not of the console, so it is masked off
    // before the choice.
    switch (game_record.console_type & ~CONSOLE_TYPE_INTERLEAVED) {
    case CONSOLE_TYPE_GENESIS:
        md_start();
        md_started = true;
        break;
    // A CD or 32X start can fail; its flag then stays false and so the function reports failure.
    case CONSOLE_TYPE_SEGACD_ISO: scd_started = scd_start(path); break;
    case CONSOLE_TYPE_32X: s32x_started = s32x_start(); break;
    case CONSOLE_TYPE_SMS:
    case CONSOLE_TYPE_GAME_GEAR:
        sms_start(game_record);
        sms_started = true;
        break;
    }
    return game_running();
}

bool console_reset() {
    if (scd_started) return scd_reset();
    if (md_started) md_reset();
    if (s32x_started) s32x_reset();
    if (sms_started) sms_reset();
    return true;
}

void console_stop() {
    if (sms_started) sms_stop();
    if (scd_started) {
        save_data_hooks.bram_save();
        cdrom_close_disc();
    }
    // Saving comes first because closing clears the flag by which md_save_sram knows that there is
    // something to save.
    md_save_sram();
    md_close_sram();
    md_started = scd_started = s32x_started = sms_started = false;
}
