// Starting and resetting the 32X: its boot ROMs, its copy of the cartridge and both SH-2s, on top of the
// Genesis that it is plugged into.
#include "s32x/s32x.h"

Path s32x_68000_bios_path;
Path s32x_master_bios_path;
Path s32x_slave_bios_path;
int master_sh2_speed = 100;
int slave_sh2_speed = 100;

Sh2Context sh2_master_context;
Sh2Context sh2_slave_context;
