// The settings of the CD add-on, with their defaults.
#include "segacd/settings.h"

// Holds the add-on's options as plain globals, and plugs or unplugs the backup-RAM cartridge
// through a presence bit and a size code.
Path cd_bios_usa_path;
Path cd_bios_europe_path;
Path cd_bios_japan_path;

int cd_perfect_sync = 0;
int show_cd_leds = 1;
int pcm_enabled = 1;
int cdda_enabled = 1;
int cdrom_drive_index = 0;

uint16_t scd_bram_cart_ctrl = SCD_BRAM_CART_PRESENT;
int scd_bram_cart_size = 3;

int scd_plugged_bram_cart() {
    return scd_bram_cart_ctrl & SCD_BRAM_CART_PRESENT ? scd_bram_cart_size : SCD_BRAM_CART_NONE;
}

void scd_plug_bram_cart(int size) {
    if (size == SCD_BRAM_CART_NONE) {
        // Unplugging clears the presence bit but keeps the game's write switch and the last size.
        scd_bram_cart_ctrl &= SCD_BRAM_CART_WRITABLE;
    } else {
        scd_bram_cart_ctrl |= SCD_BRAM_CART_PRESENT;
        scd_bram_cart_size = size;
    }
}
