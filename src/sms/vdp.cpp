// The Master System video chip's ports, counters, interrupts and colours.
#include "sms/vdp.h"

#include "base/bits.h"
#include "common/screen.h"
#include "sms/sms.h"
#include "sms/vdp_tiles.h"
#include "sms/z80.h"
#include "vdp/colors.h"
#include "vdp/vdp.h"

#include <algorithm>
#include <utility>

SmsVdpState smsvdp;
bool sms_is_game_gear = false;

namespace {

enum AccessCode { READ_VRAM, WRITE_VRAM, WRITE_REGISTER, WRITE_CRAM };

constexpr int LAST_FRAME_INTERRUPT_LINE = 223;

// A gun comes in the top bits of a byte, so that without this even white is a light grey.
uint8_t brighten(int gun) {
    if (!sms_bright_palette) return gun;
    return gun * 5 / 4 > 225 ? 255 : gun * 5 / 4;
}

// The Master System has 00BBGGRR, the Game Gear GGGGRRRR 0000BBBB, whose lowest bits are not shown.
void update_color(int index) {
    const uint8_t entry = vdp_cram[index], low = vdp_cram[2 * index], high = vdp_cram[2 * index + 1];
    const Rgb color = sms_is_game_gear ? Rgb{brighten((low & 0x0E) << 4), brighten(low & 0xE0),
                                             brighten((high & 0x0E) << 4)}
                                       : Rgb{brighten((entry & 0x03) << 6), brighten((entry & 0x0C) << 4),
                                             brighten((entry & 0x30) << 2)};
    vdp_palette[index] = rgb_to_pixel(color, rgb555_mode);
}

unsigned take_address() {
    const unsigned address = smsvdp.address % SMSVDP_VRAM_SIZE;
    smsvdp.address = (address + 1) % SMSVDP_VRAM_SIZE;
    return address;
}

void write_cram(unsigned address, uint8_t value) {
    const unsigned entry_size = sms_is_game_gear ? 2 : 1;
    address &= SMSVDP_COLORS * entry_size - 1;
    if (std::exchange(vdp_cram[address], value) != value) update_color(address / entry_size);
}

void step_line_counter() {
    const uint8_t reload = smsvdp.registers[SMSVDP_REG_LINE_COUNTER];
    if (smsvdp.line == 0) smsvdp.line_counter = reload;
    if (smsvdp.line_counter-- == 0) {
        smsvdp.line_counter = reload;
        smsvdp.status |= SMSVDP_STATUS_LINE;
    }
}

// A flag that is not read raises its interrupt again on every line.
void interrupt_if(uint8_t flag, SmsVdpRegister mode, uint8_t enable) {
    if ((smsvdp.status & flag) && (smsvdp.registers[mode] & enable))
        sms_z80_interrupt(sms_z80, SMS_VECTOR_IRQ);
}

} // namespace

void smsvdp_clear() {
    smsvdp = {};
    std::fill_n(vdp_vram.begin(), SMSVDP_VRAM_SIZE, 0);
    std::fill_n(vdp_cram.begin(), SMSVDP_CRAM_SIZE, 0);
    screen_buffer.fill(0);
    frame_layout = LAYOUT_STALE;
    smsvdp_refresh();
}

void smsvdp_refresh() {
    for (int tile = 0; tile < SMSVDP_TILES; ++tile)
        smsvdp_mark_tile_dirty(tile);
    smsvdp_update_colors();
}

void smsvdp_update_colors() {
    for (int index = 0; index < SMSVDP_COLORS; ++index)
        update_color(index);
}

void smsvdp_write_control(uint8_t value) {
    smsvdp.waiting = !smsvdp.waiting;
    if (smsvdp.waiting) {
        smsvdp.latch = value;
        return;
    }
    smsvdp.code = value >> 6;
    smsvdp.address = make_word(value, smsvdp.latch) % SMSVDP_VRAM_SIZE;
    if (smsvdp.code == READ_VRAM) smsvdp.read_buffer = vdp_vram[take_address()];
    if (smsvdp.code == WRITE_REGISTER) smsvdp.registers[value & 0x0F] = smsvdp.latch;
}

void smsvdp_write_data(uint8_t value) {
    smsvdp.waiting = false;
    const unsigned address = take_address();
    if (smsvdp.code == WRITE_CRAM)
        write_cram(address, value);
    else if (std::exchange(vdp_vram[address], value) != value)
        smsvdp_mark_tile_dirty(address / SMSVDP_TILE_SIZE);
}

// Reading the status ends a half-written command, which games use to resynchronise the port.
uint8_t smsvdp_read_status() {
    constexpr uint8_t FLAGS = SMSVDP_STATUS_FRAME | SMSVDP_STATUS_LINE | SMSVDP_STATUS_COLLISION;
    smsvdp.waiting = false;
    return std::exchange(smsvdp.status, smsvdp.status & ~FLAGS);
}

uint8_t smsvdp_read_data() {
    smsvdp.waiting = false;
    return std::exchange(smsvdp.read_buffer, vdp_vram[take_address()]);
}

// Both counters have only eight bits, and jump back once so as to end on 0xFF.
uint8_t smsvdp_read_vcounter() {
    return smsvdp.line <= 0xDA ? smsvdp.line : smsvdp.line + 0x100 - SMSVDP_LINES_PER_FRAME;
}

// It follows the cycles that are left of the line, so it runs backwards and never gets as far as its jump.
uint8_t smsvdp_read_hcounter() {
    return std::max(sms_z80.cycles_left % SMS_CYCLES_PER_LINE / 4 * 3, 0);
}

void smsvdp_line_interrupt() {
    if (smsvdp.line <= SMSVDP_VISIBLE_LINES) {
        if (smsvdp.line == SMSVDP_VISIBLE_LINES) smsvdp.status |= SMSVDP_STATUS_FRAME;
        step_line_counter();
        interrupt_if(SMSVDP_STATUS_LINE, SMSVDP_REG_MODE1, SMSVDP_MODE1_LINE_INTERRUPT);
    } else {
        smsvdp.line_counter = smsvdp.registers[SMSVDP_REG_LINE_COUNTER];
        if (smsvdp.line <= LAST_FRAME_INTERRUPT_LINE)
            interrupt_if(SMSVDP_STATUS_FRAME, SMSVDP_REG_MODE2, SMSVDP_MODE2_FRAME_INTERRUPT);
    }
}
