// 32X games for the tests, started on our own boot ROMs.
// Each fails the test when its game does not start.
#pragma once

#include "base/bytes.h"

void use_our_32x_boot_roms();

// A cartridge under build/roms/.
void start_32x_game(std::string_view name);

// A cartridge whose 68000 does nothing, so that the test can take its place. Each of its megabytes holds
// its own number, counted from 1, in the long at 0x1000.
void start_idle_32x();
