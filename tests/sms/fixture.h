// A Master System or Game Gear for the tests, and its video chip's ports as a program would use them.
#pragma once

#include "sms/ports.h"
#include "sound/output.h"
#include "support/console.h"

#include <algorithm>

constexpr uint8_t PORT_PSG = 0x7F, PORT_VDP_DATA = 0xBE, PORT_VDP_CONTROL = 0xBF;

// A cartridge that begins with the program, or else with HALT.
inline Bytes sms_cartridge(const Bytes& program = {0x76}, size_t size = 0x8000) {
    Bytes image(size);
    std::ranges::copy(program, image.begin());
    return image;
}

inline void start_sms(const Bytes& image = sms_cartridge(), const char* name = "game.sms") {
    sound_enabled = 1;
    start_game_image(image, name);
}

inline void vdp_command(uint16_t command) {
    sms_port_write(PORT_VDP_CONTROL, uint8_t(command));
    sms_port_write(PORT_VDP_CONTROL, command >> 8);
}

inline void vdp_write_register(int index, uint8_t value) {
    vdp_command(0x8000 | index << 8 | value);
}

inline void vdp_write(uint16_t command, const Bytes& bytes) {
    vdp_command(command);
    for (const uint8_t byte : bytes)
        sms_port_write(PORT_VDP_DATA, byte);
}

inline void fm_write(uint8_t reg, uint8_t value) {
    sms_port_write(0xF0, reg);
    sms_port_write(0xF1, value);
}

template <class Random>
Bytes random_bytes(Random& random, size_t size) {
    Bytes bytes(size);
    std::ranges::generate(bytes, [&] { return uint8_t(random()); });
    return bytes;
}
