// The VGM log, which records what a Master System or Game Gear game writes to its sound chips.
// Failures are silent.
#pragma once

#include <cstdint>

enum VgmCommand : uint8_t {
    VGM_STEREO = 0x4F,
    VGM_PSG = 0x50,
    VGM_YM2413 = 0x51,
    VGM_END_FRAME = 0x62,
};

bool vgm_logging();
void vgm_log_start();

// These do nothing while no log runs. Only VGM_YM2413 has a register, and VGM_END_FRAME has no value.
void vgm_log_command(VgmCommand command, uint8_t reg, uint8_t value);
void vgm_log_stop();
