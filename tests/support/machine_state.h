// The Genesis's settings and the game that runs, kept fresh for each test (see fresh.h): the game closes
// after each test. One file of each test program that links the loader includes this header, which brings
// the layers below with it.
#pragma once

#include "cpu/m68k/m68k.h"
#include "machine/cartridge.h"
#include "machine/genesis.h"
#include "machine/loader/loader.h"
#include "machine/pads.h"
#include "machine/region.h"
#include "machine/rom/image.h"
#include "machine/z80_bus.h"
#include "support/common_state.h"
#include "support/headless_state.h"
#include "support/sound_state.h"
#include "vdp/vdp.h"

inline const AfterEachTest game_closed(rom_close);

inline const FreshState machine_state{genesis_bios_path, auto_fix_checksum,  pad_records,   country,
                                      country_order,     use_last_rom_dir,   intro_style,   recent_roms,
                                      recent_rom_types,  z80_state,          z80_bank_base, vdp_line,
                                      main_cycle_target, rom_archive_plugins};
