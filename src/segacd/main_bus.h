// The main 68000's bus with the CD add-on attached: the boot ROM, the window into PRG-RAM, word RAM, the
// backup-RAM cartridge and the gate array.
#pragma once

#include "machine/bus.h"

MdBusMap md_bus_map_segacd();
