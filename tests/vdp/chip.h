// Drives the video chip through its ports, as a program would.
#pragma once

#include "common/screen.h"
#include "vdp/colors.h"
#include "vdp/vdp.h"

#include <gmock/gmock.h>
#include <initializer_list>
#include <utility>
#include <vector>

// The six code bits of an address set-up.
enum PortCode {
    READ_VRAM = 0x00,
    WRITE_VRAM = 0x01,
    WRITE_CRAM = 0x03,
    READ_VSRAM = 0x04,
    WRITE_VSRAM = 0x05,
    READ_CRAM = 0x08,
    WITH_DMA = 0x20,
    COPY_VRAM = 0x30,
};

using Words = std::vector<uint16_t>;

inline void set_registers(std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [index, value] : values)
        vdp_write_control(uint16_t(0x8000 | index << 8 | value));
}

inline void set_up_port(int code, uint32_t address) {
    vdp_write_control(uint16_t((code & 3) << 14 | (address & 0x3FFF)));
    vdp_write_control(uint16_t((code >> 2) << 4 | address >> 14));
}

inline void write_words(int code, uint32_t address, const Words& words) {
    set_up_port(code, address);
    for (const uint16_t word : words)
        vdp_write_data_word(word);
}

// Leaves the increment at 2.
inline Words read_words(int code, uint32_t address, size_t count) {
    set_registers({{15, 2}});
    set_up_port(code, address);
    Words words(count);
    for (uint16_t& word : words)
        word = vdp_read_data();
    return words;
}

// A chip after its reset, with the usual increment of one word.
struct VdpTest : testing::Test {
    void SetUp() override {
        rgb555_mode = false;
        vdp_build_color_tables();
        vdp_reset();
        set_registers({{15, 2}});
    }
};
