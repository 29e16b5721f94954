// The Master System's I/O ports: the video and sound chips, the pads and the Game Gear's own registers.
#include "sms/ports.h"

#include "machine/pads.h"
#include "sms/memory.h"
#include "sms/sound.h"
#include "sms/vdp.h"
#include "sms/vgm_log.h"

namespace {

enum Port : uint8_t {
    PORT_START = 0x00,
    PORT_LINK_LAST = 0x05, // Those from 1 on belong to the Game Gear's link cable.
    PORT_STEREO = 0x06,
    PORT_IO_CONTROL = 0x3F,
    PORT_V_COUNTER = 0x7E, // Writes to either counter go to the PSG.
    PORT_H_COUNTER = 0x7F,
    PORT_VDP_CONTROL_MIRROR = 0xBD,
    PORT_VDP_DATA = 0xBE,
    PORT_VDP_CONTROL = 0xBF,
    PORT_PADS_A_MIRROR = 0xC0,
    PORT_PADS_B_MIRROR = 0xC1,
    PORT_PADS_A = 0xDC,
    PORT_PADS_B = 0xDD,
    PORT_FM_ADDRESS = 0xF0,
    PORT_FM_DATA = 0xF1,
    PORT_FM_CONTROL = 0xF2,
};

constexpr uint8_t REGION_JAPAN = 1;
constexpr uint8_t TH_LINES = 0xC0; // Of the second pad port.

bool is_japanese() {
    return sms_mapper.region == REGION_JAPAN;
}

// From bit 0 upwards.
uint8_t pack_bits(std::initializer_list<int> levels) {
    unsigned bits = 0, place = 0;
    for (const int level : levels)
        bits |= unsigned(level != 0) << place++;
    return bits;
}

uint8_t read_pads_a() {
    const PadRecord &one = pad_records[PAD_1], &two = pad_records[PAD_2];
    return pack_bits({one.up, one.down, one.left, one.right, one.a, one.b, two.up, two.down});
}

// The first pad's Mode button stands for the console's reset button.
uint8_t read_pads_b() {
    const PadRecord &one = pad_records[PAD_1], &two = pad_records[PAD_2];
    return pack_bits({two.left, two.right, two.a, two.b, one.mode, 1}) | (sms_mapper.io_latch & TH_LINES);
}

// Games tell the region by whether the levels that they put on the two TH lines read back.
void write_io_control(uint8_t value) {
    sms_mapper.io_latch = ((value & 0x20) << 1 | (value & 0x80)) ^ (is_japanese() ? TH_LINES : 0);
}

} // namespace

void sms_ports_reset() {
    sms_mapper.io_latch = sms_mapper.fm_control = sms_mapper.fm_address = 0;
    sms_mapper.stereo = SMS_PSG_ALL_CHANNELS;
}

uint8_t sms_port_read(uint8_t port) {
    switch (port) {
    case PORT_START: return pack_bits({1, 1, 1, 1, 1, 1, !is_japanese(), pad_records[PAD_1].start});
    case PORT_V_COUNTER: return smsvdp_read_vcounter();
    case PORT_H_COUNTER: return smsvdp_read_hcounter();
    case PORT_VDP_DATA: return smsvdp_read_data();
    case PORT_VDP_CONTROL:
    case PORT_VDP_CONTROL_MIRROR: return smsvdp_read_status();
    case PORT_PADS_A:
    case PORT_PADS_A_MIRROR: return read_pads_a();
    case PORT_PADS_B:
    case PORT_PADS_B_MIRROR: return read_pads_b();
    default: return port <= PORT_LINK_LAST ? 0x00 : 0xFF;
    }
}

void sms_port_write(uint8_t port, uint8_t value) {
    switch (port) {
    case PORT_STEREO:
        sms_mapper.stereo = value;
        vgm_log_command(VGM_STEREO, 0, value);
        break;
    case PORT_IO_CONTROL: write_io_control(value); break;
    case PORT_V_COUNTER:
    case PORT_H_COUNTER:
        sms_psg_write(value);
        vgm_log_command(VGM_PSG, 0, value);
        break;
    case PORT_VDP_DATA: smsvdp_write_data(value); break;
    case PORT_VDP_CONTROL:
    case PORT_VDP_CONTROL_MIRROR: smsvdp_write_control(value); break;
    case PORT_FM_ADDRESS: sms_mapper.fm_address = value; break;
    case PORT_FM_DATA:
        ym2413_write_reg(sms_ym2413, sms_mapper.fm_address, value);
        vgm_log_command(VGM_YM2413, sms_mapper.fm_address, value);
        break;
    case PORT_FM_CONTROL: sms_mapper.fm_control = value & 1; break;
    }
}
