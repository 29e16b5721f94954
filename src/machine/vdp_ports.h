// The video chip's ports, as offsets from where the 68000 or the Z80 finds them, and the reads that are the
// same for both.
#pragma once

#include "base/bits.h"
#include "vdp/vdp.h"

// The data port lies at offset 0. It and the control port, which reads as the status, are four bytes wide.
constexpr uint32_t VDP_PORT_CONTROL = 0x04;
constexpr uint32_t VDP_PORT_COUNTERS = 0x08;
constexpr uint32_t VDP_PORT_PSG = 0x11;

// The data port cannot be read a byte at a time.
inline uint8_t md_vdp_read_byte(uint32_t port) {
    if (port == VDP_PORT_COUNTERS) return vdp_read_vcounter();
    if (port == VDP_PORT_COUNTERS + 1) return vdp_read_hcounter();
    return (port & ~3u) == VDP_PORT_CONTROL ? byte_at(vdp_read_status(), port) : 0;
}

inline uint16_t md_vdp_read_counters() {
    return make_word(vdp_read_vcounter(), vdp_read_hcounter());
}
