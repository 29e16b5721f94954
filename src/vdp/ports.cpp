// The video chip's control and data ports. Two control words set up an address and a kind of access; the
// data port then reads or writes there and steps on by the increment register.
#include "base/bits.h"
#include "vdp/dma.h"
#include "vdp/memory.h"
#include "vdp/vdp.h"

bool vdp_ctrl_pending;
std::array<uint16_t, 2> vdp_ctrl_words;
VdpAccess vdp_access_code;
uint16_t vdp_port_address;

namespace {

constexpr uint16_t COMMAND_MASK = 0xC000;
constexpr uint16_t COMMAND_SET_REGISTER = 0x8000;

struct AccessEntry {
    VdpAccess access = VDP_ACCESS_NONE;
    uint8_t dma_request = 0;
};

// By the six code bits of a set-up. Bit 5 asks for DMA and bit 4 for a copy.
constexpr auto ACCESS_TABLE = [] {
    std::array<AccessEntry, 64> table{};
    table[0x00] = table[0x10] = table[0x20] = {VDP_ACCESS_VRAM_READ};
    table[0x04] = table[0x14] = table[0x24] = {VDP_ACCESS_VSRAM_READ};
    table[0x08] = table[0x18] = table[0x28] = {VDP_ACCESS_CRAM_READ};
    table[0x01] = table[0x11] = {VDP_ACCESS_VRAM_WRITE};
    table[0x03] = table[0x13] = {VDP_ACCESS_CRAM_WRITE};
    table[0x05] = table[0x15] = {VDP_ACCESS_VSRAM_WRITE};
    table[0x21] = {VDP_ACCESS_VRAM_WRITE, VDP_DMA_TO_VRAM | VDP_DMA_FILL_ARMED};
    table[0x23] = {VDP_ACCESS_CRAM_WRITE, VDP_DMA_TO_CRAM};
    table[0x25] = {VDP_ACCESS_VSRAM_WRITE, VDP_DMA_TO_VSRAM};
    table[0x30] = {VDP_ACCESS_NONE, VDP_DMA_WITHIN_VRAM};
    table[0x31] = {VDP_ACCESS_NONE, VDP_DMA_TO_VRAM};
    table[0x33] = {VDP_ACCESS_NONE, VDP_DMA_TO_CRAM};
    table[0x35] = {VDP_ACCESS_NONE, VDP_DMA_TO_VSRAM};
    return table;
}();

// Points the data port where the two control words say. Returns their DMA request.
uint8_t apply_control_words() {
    const auto [first, second] = vdp_ctrl_words;
    const AccessEntry entry = ACCESS_TABLE[bit_field(second, 4, 4) << 2 | first >> 14];
    vdp_port_address = uint16_t((first & 0x3FFF) | second << 14);
    vdp_access_code = entry.access;
    return entry.dma_request;
}

uint16_t take_address() {
    const uint16_t address = vdp_port_address;
    vdp_port_address += vdp_regs[VDP_REG_INCREMENT];
    return address;
}

} // namespace

void vdp_write_control(uint16_t word) {
    if (vdp_ctrl_pending) {
        vdp_ctrl_pending = false;
        vdp_ctrl_words[1] = word;
        if (const uint8_t request = apply_control_words()) vdp_dma_start(request);
    } else if ((word & COMMAND_MASK) == COMMAND_SET_REGISTER) {
        vdp_access_code = VDP_ACCESS_VRAM_READ;
        vdp_port_address = 0;
        vdp_set_register(high_byte(word), low_byte(word));
    } else {
        // The first word takes effect at once, together with the second word of the set-up before.
        vdp_ctrl_pending = true;
        vdp_ctrl_words[0] = word;
        apply_control_words();
    }
}

void vdp_restore_control(uint16_t first, uint16_t second) {
    vdp_ctrl_pending = false;
    vdp_ctrl_words = {first, second};
    apply_control_words();
}

void vdp_write_data_word(uint16_t word) {
    vdp_ctrl_pending = false;
    if (vdp_dma_request & VDP_DMA_FILL_ARMED) return vdp_dma_fill(word);
    if (vdp_access_code == VDP_ACCESS_VRAM_WRITE) [[likely]] {
        vdp_vram_dirty |= VDP_UNWATCHED_VRAM_WRITTEN;
        if (vdp_watch_flag(vdp_port_address)) vdp_vram_dirty = VDP_VRAM_WRITTEN;
        vdp_store_vram_word(take_address(), word);
    } else if (vdp_access_code == VDP_ACCESS_CRAM_WRITE) {
        vdp_store_cram_word(take_address(), word);
    } else if (vdp_access_code == VDP_ACCESS_VSRAM_WRITE) {
        vdp_store_vsram_word(take_address(), word);
    }
}

uint16_t vdp_read_data() {
    vdp_ctrl_pending = false;
    switch (vdp_access_code) {
    case VDP_ACCESS_VRAM_READ: return vdp_load_word(vdp_vram, take_address());
    case VDP_ACCESS_CRAM_READ: return vdp_load_word(vdp_cram, take_address());
    case VDP_ACCESS_VSRAM_READ: return vdp_load_word(vdp_vsram, take_address());
    default: return 0;
    }
}
