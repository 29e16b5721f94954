// The Z80's map, and the lines by which the 68000 stops, starts and resets it.
#include "machine/z80_bus.h"

#include "machine/bus.h"
#include "machine/vdp_ports.h"
#include "sound/psg.h"
#include "sound/ym2612.h"

#include <algorithm>

namespace {

constexpr uint16_t BANK_REGISTER = 0x6000;
constexpr uint16_t VDP_PORTS = 0x7F00;
constexpr uint16_t WINDOW_SIZE = 0x8000;
constexpr uint32_t BANK_AT_RESET = 0xFF8000;

// The 68000's cycle count at its last bus request, and whether that stopped a running Z80.
uint32_t z80_busreq_cycle = 0;
bool z80_busreq_was_running = false;

uint8_t read_ram(uint16_t address) {
    return z80_ram[address % Z80_RAM_SIZE];
}

void write_ram(uint16_t address, uint8_t data) {
    z80_ram[address % Z80_RAM_SIZE] = data;
}

template <class T>
T read_fm(uint16_t) {
    return ym2612_read_status();
}

void write_fm(uint16_t address, uint8_t data) {
    ym2612_write(address & 3, data);
}

template <class T>
T read_nothing(uint16_t) {
    return 0;
}

// The window's address is shifted in from the top, one bit for each write.
template <class T>
void write_bank(uint16_t address, T data) {
    if (high_byte(address) == high_byte(BANK_REGISTER))
        z80_bank_base = (z80_bank_base & 0xFF0000) >> 1 | (data & 1) << 23;
}

uint8_t read_vdp_byte(uint16_t address) {
    return md_vdp_read_byte(address - VDP_PORTS);
}

uint16_t read_vdp_word(uint16_t address) {
    const uint32_t port = address - VDP_PORTS;
    if ((port & ~3u) == VDP_PORT_CONTROL) return vdp_read_status();
    return (port & ~1u) == VDP_PORT_COUNTERS ? md_vdp_read_counters() : 0;
}

// The data port answers in the pages below the ports too. The control port is out of the Z80's reach.
template <class T, void (*write_data)(T)>
void write_vdp(uint16_t address, T data) {
    if (address == VDP_PORTS + VDP_PORT_PSG)
        psg_write(low_byte(data));
    else if (address < VDP_PORTS + VDP_PORT_CONTROL)
        write_data(data);
}

uint8_t read_window(uint16_t address) {
    return md_bus_read_byte(z80_bank_base + address % WINDOW_SIZE);
}

void write_window(uint16_t address, uint8_t data) {
    md_bus_write_byte(z80_bank_base + address % WINDOW_SIZE, data);
}

template <Z80ReadByteHandler read>
uint16_t read_pair(uint16_t address) {
    const uint8_t low = read(address);
    return make_word(read(address + 1), low);
}

template <Z80WriteByteHandler write>
void write_pair(uint16_t address, uint16_t data) {
    write(address, low_byte(data));
    write(address + 1, high_byte(data));
}

struct Area {
    uint8_t first_page, last_page;
    Z80ReadByteHandler read_byte;
    Z80ReadWordHandler read_word;
    Z80WriteByteHandler write_byte;
    Z80WriteWordHandler write_word;
};

constexpr Area AREAS[] = {
    {0x00, 0x3F, read_ram, read_pair<read_ram>, write_ram, write_pair<write_ram>},
    {0x40, 0x5F, read_fm<uint8_t>, read_fm<uint16_t>, write_fm, write_pair<write_fm>},
    {0x60, 0x6F, read_nothing<uint8_t>, read_nothing<uint16_t>, write_bank<uint8_t>, write_bank<uint16_t>},
    {0x70, 0x7F, read_vdp_byte, read_vdp_word, write_vdp<uint8_t, vdp_write_data_byte>,
     write_vdp<uint16_t, vdp_write_data_word>},
    {0x80, 0xFF, read_window, read_pair<read_window>, write_window, write_pair<write_window>},
};

// The Z80's cycle count at the moment that the 68000 has reached; its clock is 7/15 of the 68000's. The 68000
// may be outside the line when it is the Z80 that asks, through its window, or when the debugger steps.
int z80_cycle_now() {
    const int left = int(main_cycle_target - m68k_read_cycle_counter(m68k_main_context));
    return std::max(z80_cycle_target - std::clamp(left, 0, main_cycles_per_line) * 7 / 15, 0);
}

} // namespace

Z80Context z80_context;
std::array<uint8_t, Z80_RAM_SIZE> z80_ram;
uint32_t z80_bank_base = BANK_AT_RESET;
int z80_state = Z80_STATE_ENABLED;
int z80_cycles_per_line = 0;
int z80_cycle_target = 0;

void md_z80_init() {
    z80_init(z80_context);
    z80_map_fast_ram(z80_context, z80_ram);
    z80_map_fetch(z80_context, 0x00, 0x1F, z80_ram.data());
    z80_map_fetch(z80_context, 0x20, 0x3F, z80_ram.data());
    for (const Area& area : AREAS) {
        z80_map_read_byte(z80_context, area.first_page, area.last_page, area.read_byte);
        z80_map_read_word(z80_context, area.first_page, area.last_page, area.read_word);
        z80_map_write_byte(z80_context, area.first_page, area.last_page, area.write_byte);
        z80_map_write_word(z80_context, area.first_page, area.last_page, area.write_word);
    }
    md_z80_reset();
}

void md_z80_reset() {
    z80_ram.fill(0);
    z80_state &= Z80_STATE_ENABLED;
    z80_bank_base = BANK_AT_RESET;
    z80_busreq_cycle = 0;
    z80_busreq_was_running = false;
    z80_reset(z80_context);
}

void md_z80_begin_frame() {
    z80_cycle_target = 0;
    z80_clear_cycle_counter(z80_context);
    z80_busreq_cycle = uint32_t(-1000); // A request of the last frame has long been granted.
}

uint8_t md_z80_bus_read_byte(uint16_t address) {
    address %= WINDOW_SIZE;
    return z80_context.read_byte_pages[high_byte(address)](address);
}

void md_z80_bus_write_byte(uint16_t address, uint8_t data) {
    address %= WINDOW_SIZE;
    z80_context.write_byte_pages[high_byte(address)](address, data);
}

// The Z80 normally runs after the 68000 has had the whole line, so here it is brought to the same moment: it
// stops exactly where the request falls, and does not make up for the time in which it stood.
void md_z80_set_bus_request(bool requested) {
    const bool was_running = z80_state & Z80_STATE_RUNNING;
    const bool was_active = z80_state == Z80_STATE_ACTIVE;
    set_bits(z80_state, Z80_STATE_RUNNING, !requested);
    if (requested) {
        z80_busreq_cycle = m68k_read_cycle_counter(m68k_main_context);
        z80_busreq_was_running = was_running;
        if (was_active) z80_execute(z80_context, z80_cycle_now());
    } else if (!was_running) {
        z80_set_cycle_counter(z80_context, z80_cycle_now());
    }
}

// The YM2612 hangs on the same line.
void md_z80_set_reset(bool held) {
    set_bits(z80_state, Z80_STATE_RESET, held);
    if (!held) return;
    z80_reset(z80_context);
    ym2612_reset();
}

bool md_z80_bus_busy(uint32_t delay) {
    if (z80_state & Z80_STATE_RUNNING) return true;
    return z80_busreq_was_running && m68k_read_cycle_counter(m68k_main_context) - z80_busreq_cycle <= delay;
}
