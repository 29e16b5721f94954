// The settings of the consoles, and the game that runs, kept fresh for each test (see fresh.h): the game
// closes after each test. One file of each test program that links the loader includes this header, which
// brings the layers below with it.
#pragma once

#include "cpu/m68k/m68k.h"
#include "machine/cartridge.h"
#include "machine/genesis.h"
#include "machine/loader/loader.h"
#include "machine/pads.h"
#include "machine/region.h"
#include "machine/rom/image.h"
#include "machine/z80_bus.h"
#include "s32x/s32x.h"
#include "segacd/settings.h"
#include "sms/sms.h"
#include "sms/vdp.h"
#include "support/common_state.h"
#include "support/headless_state.h"
#include "support/sound_state.h"
#include "support/vdp_state.h"
#include "vdp/colors.h"
#include "vdp/vdp.h"

inline const AfterEachTest game_closed(rom_close);

inline const FreshState machine_state{
    loader_hooks,  genesis_bios_path, auto_fix_checksum,  pad_records, country,
    country_order, use_last_rom_dir,  intro_style,        recent_roms, recent_rom_types,
    z80_state,     z80_bank_base,     rom_archive_plugins};

inline const FreshState colors_state{red_max,  green_max, blue_max,      brightness,
                                     contrast, greyscale, invert_colors, vdp_color_listener};

inline const FreshState add_ons_state{
    cd_bios_usa_path,     cd_bios_europe_path,   cd_bios_japan_path,   cd_perfect_sync,    show_cd_leds,
    pcm_enabled,          cdda_enabled,          cdrom_drive_index,    scd_bram_cart_ctrl, scd_bram_cart_size,
    s32x_68000_bios_path, s32x_master_bios_path, s32x_slave_bios_path, master_sh2_speed,   slave_sh2_speed,
    sms_bright_palette,   sms_ym2413_enabled,    sms_ym2413_hq,        sms_is_game_gear};
