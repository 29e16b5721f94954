// The settings of the CD add-on, among them the backup-RAM cartridge that is plugged in beside it.
#pragma once

#include "base/paths.h"

#include <cstdint>

extern Path cd_bios_usa_path;
extern Path cd_bios_europe_path;
extern Path cd_bios_japan_path;

extern int cd_perfect_sync;
extern int show_cd_leds;
extern int pcm_enabled;
extern int cdda_enabled;

constexpr int CDROM_MAX_DRIVES = 8;
extern int cdrom_drive_index;

constexpr uint16_t SCD_BRAM_CART_WRITABLE = 0x001; // The game's switch.
constexpr uint16_t SCD_BRAM_CART_PRESENT = 0x100;
extern uint16_t scd_bram_cart_ctrl;

// The cartridge holds 8 KB shifted left by its size code.
constexpr int SCD_BRAM_CART_NONE = -1;
constexpr int SCD_BRAM_CART_SIZE_COUNT = 4;
extern int scd_bram_cart_size;

// Each deals in a size code or SCD_BRAM_CART_NONE.
int scd_plugged_bram_cart();
void scd_plug_bram_cart(int size);
