// The I/O area. Its registers are a byte wide, so a word access reaches one of them with one of its halves.
#include "machine/io.h"

#include "base/bits.h"
#include "common/console.h"
#include "machine/bus.h"
#include "machine/cartridge.h"
#include "machine/pads.h"
#include "machine/z80_bus.h"

namespace {

constexpr uint32_t Z80_SPACE = 0xA00000;
constexpr uint32_t Z80_SPACE_SIZE = 0x10000;

// Each of these answers at its even and at its odd address.
enum PortRegister : uint32_t {
    VERSION = 0xA10000,
    PORT1_DATA = 0xA10002,
    PORT2_DATA = 0xA10004,
    EXPANSION_DATA = 0xA10006,
    PORT1_CONTROL = 0xA10008,
    PORT2_CONTROL = 0xA1000A,
};

constexpr uint32_t Z80_BUS_REQUEST = 0xA11100;
constexpr uint32_t Z80_RESET = 0xA11200;

constexpr uint32_t SRAM_CONTROL = MD_CARTRIDGE_REGISTERS + 1;
constexpr uint32_t BANK_REGISTERS = MD_CARTRIDGE_REGISTERS + 2;
constexpr uint32_t BANK_REGISTERS_SIZE = 14;

constexpr uint8_t VERSION_OVERSEAS = 0x80;
constexpr uint8_t VERSION_PAL = 0x40;
constexpr uint8_t VERSION_NO_EXPANSION = 0x20; // Clear with the CD unit attached.

// The bus request register reads with this bit set, and with bit 0 set while the Z80 has its bus.
constexpr uint8_t BUS_REQUEST_IDLE = 0x80;

// The other bits of the bus request word float, and some games wait for them to change.
uint8_t busreq_read_toggle = 0;

bool in_z80_space(uint32_t address) {
    return address - Z80_SPACE < Z80_SPACE_SIZE;
}

bool is_bank_register(uint32_t address) {
    return address - BANK_REGISTERS < BANK_REGISTERS_SIZE;
}

bool z80_space_open() {
    return !(z80_state & (Z80_STATE_RUNNING | Z80_STATE_RESET));
}

uint8_t read_bus_request(uint32_t delay) {
    return BUS_REQUEST_IDLE | md_z80_bus_busy(delay);
}

uint8_t read_port_register(uint32_t address) {
    switch (address & ~1u) {
    case VERSION:
        return (region_overseas ? VERSION_OVERSEAS : 0) | (region_pal ? VERSION_PAL : 0) |
               (scd_started ? 0 : VERSION_NO_EXPANSION);
    case PORT1_DATA: return pad_port1_read();
    case PORT2_DATA: return pad_port2_read();
    case EXPANSION_DATA: return 0xFF;
    case PORT1_CONTROL: return low_byte(pad_port1.ctrl);
    case PORT2_CONTROL: return low_byte(pad_port2.ctrl);
    default: return 0;
    }
}

void write_port_register(uint32_t address, uint8_t data) {
    switch (address & ~1u) {
    case PORT1_DATA: pad_port1_write(data); break;
    case PORT2_DATA: pad_port2_write(data); break;
    case PORT1_CONTROL: pad_port1.ctrl = make_word(high_byte(pad_port1.ctrl), data); break;
    case PORT2_CONTROL: pad_port2.ctrl = make_word(high_byte(pad_port2.ctrl), data); break;
    }
}

// Register n decides what data reads of the n-th 512 KB see. Instructions and DMA still come from the ROM's
// own place.
void write_bank_register(uint32_t address, uint8_t bank) {
    md_bus_set_read_slot(bit_field(address, 1, 3), md_bus_map_genesis.read[bit_field(bank, 0, 5)]);
}

} // namespace

uint8_t md_io_read_byte(uint32_t address, uint32_t busreq_delay) {
    if (in_z80_space(address)) return z80_space_open() ? md_z80_bus_read_byte(uint16_t(address)) : 0;
    if (address == Z80_BUS_REQUEST) return read_bus_request(busreq_delay);
    return read_port_register(address);
}

void md_io_reset() {
    busreq_read_toggle = 0;
}

uint16_t md_io_read_word(uint32_t address, uint32_t busreq_delay) {
    switch (address) {
    case Z80_BUS_REQUEST:
        busreq_read_toggle = ~busreq_read_toggle;
        return make_word(read_bus_request(busreq_delay), busreq_read_toggle);
    case EXPANSION_DATA: return 0xFF00;
    case PORT1_CONTROL: return pad_port1.ctrl;
    case PORT2_CONTROL: return pad_port2.ctrl;
    default: return md_io_read_byte(address);
    }
}

void md_io_write_byte(uint32_t address, uint8_t data) {
    if (in_z80_space(address)) {
        if (z80_space_open()) md_z80_bus_write_byte(uint16_t(address), data);
    } else if (address == Z80_BUS_REQUEST) {
        pad_restart_sequences();
        md_z80_set_bus_request(bit(data, 0));
    } else if (address == Z80_RESET) {
        md_z80_set_reset(!bit(data, 0));
    } else if (address == SRAM_CONTROL) {
        sram_enabled = bit(data, 0);
        sram_writable = !bit(data, 1);
    } else if (is_bank_register(address)) {
        write_bank_register(address, data);
    } else {
        write_port_register(address, data);
    }
}

void md_io_write_word(uint32_t address, uint16_t data) {
    if (address == Z80_BUS_REQUEST || address == Z80_RESET || is_bank_register(address))
        md_io_write_byte(address, high_byte(data));
    else if (address == MD_CARTRIDGE_REGISTERS)
        md_io_write_byte(SRAM_CONTROL, low_byte(data));
    else if (address == PORT1_CONTROL)
        pad_port1.ctrl = data;
    else if (address == PORT2_CONTROL)
        pad_port2.ctrl = data;
    else
        md_io_write_byte(address, low_byte(data));
}
