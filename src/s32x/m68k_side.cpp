// The 68000's side of the 32X: the vector ROM, the cartridge's new places, the frame buffer, and the
// add-on's registers in the I/O area.
#include "s32x/m68k_side.h"

#include "common/game.h"
#include "machine/io.h"
#include "s32x/framebuffer.h"
#include "s32x/memory.h"
#include "s32x/pwm.h"
#include "s32x/s32x.h"
#include "s32x/system.h"

#include <algorithm>

// Serves the 68000's reads, writes and code fetches in a machine with the adapter. An I/O access
// is sorted by address into an area and then by register, and a register write either changes
// shared state, starts something in the SH-2s, DREQ or PWM, or remaps the bus. Remapping is driven
// by flags: the handlers first store ADEN, RV or the bank, then call s32x_update_m68k_map, which
// works out fetch regions and read slots from those flags alone. The flag must therefore be stored
// before the call. The frame buffer is mapped separately, as its visibility depends on FM.
uint8_t s32x_rom_bank;
std::array<uint8_t, 256> s32x_68000_bios;

namespace {

constexpr uint32_t VECTORS_SIZE = s32x_68000_bios.size();
constexpr uint32_t SRAM_AREA = 0x200000;
constexpr uint32_t FRAME_BUFFER_AREA = 0x800000;
constexpr uint32_t FIXED_ROM_AREA = 0x880000;
constexpr uint32_t BANKED_ROM_AREA = 0x900000;
constexpr uint32_t BANK_SIZE = 0x100000;
constexpr uint32_t IO_AREA = 0xA00000;

constexpr uint32_t IO_ID = 0xA130EC;
constexpr uint32_t IO_SYSTEM = 0xA15100;
constexpr uint32_t IO_VDP = 0xA15180;
constexpr uint32_t IO_PALETTE = 0xA15200;
constexpr uint32_t IO_END = 0xA15400;
constexpr uint8_t ID_TEXT[] = {'M', 'A', 'R', 'S'};

constexpr uint8_t ADEN = 0x01;
constexpr uint8_t RES = 0x02;
constexpr uint8_t RESET_ENABLED = 0x80;
constexpr uint8_t INTERRUPT_MASTER = 0x01;
constexpr uint8_t INTERRUPT_SLAVE = 0x02;

constexpr unsigned read_slot(uint32_t address) {
    return address / MD_READ_SLOT_SIZE;
}

constexpr unsigned write_slot(uint32_t address) {
    return address / MD_WRITE_SLOT_SIZE;
}

uint8_t read_vectors_byte(uint32_t address) {
    // The remainder is taken before the XOR. The ROM is held as host words, so a single byte has
    // to be picked with the host's byte order in mind, while the word read below needs no such
    // step.
    return s32x_68000_bios[address % VECTORS_SIZE ^ HOST_BYTE_XOR];
}

uint16_t read_vectors_word(uint32_t address) {
    return load_host16(&s32x_68000_bios[address % VECTORS_SIZE]);
}

constexpr MdReadSlot VECTORS_REPEATED{read_vectors_byte, read_vectors_word};

// Used while the cartridge stays at zero: the vectors cover its first 256 bytes, and from 0x100 on
// the Genesis's own handler answers.
constexpr MdReadSlot VECTORS_THEN_ROM{
    [](uint32_t address) {
        return address < VECTORS_SIZE ? read_vectors_byte(address) : md_bus_map_genesis.read[0].byte(address);
    },
    [](uint32_t address) {
        return address < VECTORS_SIZE ? read_vectors_word(address) : md_bus_map_genesis.read[0].word(address);
    },
};

// The cartridge lies in its new places.
bool rom_is_moved() {
    return s32x_adapter_enabled && !s32x_rom_at_zero;
}

void write_adapter_control(uint8_t value) {
    // Only the change of RES from 0 to 1 resets the SH-2s, so the old state must be tested before
    // it is replaced below. Writing 0x03 after 0x00 resets both and switches the adapter on;
    // writing 0x03 again does nothing more.
    if (value & RES && !s32x_sh2_reset_released) {
        sh2_reset(sh2_master_context, true);
        sh2_reset(sh2_slave_context, true);
    }
    s32x_sh2_reset_released = value & RES;
    if (bool(value & ADEN) == s32x_adapter_enabled) return;
    s32x_adapter_enabled = value & ADEN;
    s32x_update_m68k_map();
}

void send_command_interrupts(uint8_t value) {
    // The mask is consulted at the moment of the write. A request that the processor's mask holds
    // back is not stored here for later.
    if (value & INTERRUPT_MASTER && s32x_master_int_mask & S32X_MASK_CMD)
        sh2_raise_interrupt(sh2_master_context, S32X_IRQ_CMD);
    if (value & INTERRUPT_SLAVE && s32x_slave_int_mask & S32X_MASK_CMD)
        sh2_raise_interrupt(sh2_slave_context, S32X_IRQ_CMD);
}

void write_dreq_control(uint8_t value) {
    // Remapping is skipped unless RV really changes, since programs may write this register for
    // its DREQ bits alone.
    if (bool(value & S32X_RV) != s32x_rom_at_zero) {
        s32x_rom_at_zero = value & S32X_RV;
        s32x_update_m68k_map();
    }
    s32x_dreq_write_control(value);
}

uint16_t read_system(uint32_t reg) {
    switch (reg) {
    case S32X_REG_ADAPTER:
        // With the SH-2s released and the adapter on, the low byte reads 0x80 + 0x02 + 0x01 =
        // 0x83.
        return make_word(s32x_vdp_sh2_access ? S32X_FM : 0, RESET_ENABLED |
                                                                (s32x_sh2_reset_released ? RES : 0) |
                                                                (s32x_adapter_enabled ? ADEN : 0));
    case S32X_REG_BANK: return s32x_rom_bank;
    case S32X_REG_DREQ_CONTROL:
        return (s32x_dreq_status & S32X_DREQ_FULL) | s32x_dreq_control | (s32x_rom_at_zero ? S32X_RV : 0);
    default: return s32x_read_shared(reg);
    }
}

void write_system_byte(uint32_t reg, uint8_t value) {
    switch (reg) {
    case S32X_REG_ADAPTER: return s32x_write_fm(value);
    case S32X_REG_ADAPTER + 1: return write_adapter_control(value);
    case S32X_REG_INTERRUPT + 1: return send_command_interrupts(value);
    case S32X_REG_BANK + 1:
        // The mask keeps the bank within 0 to 3, so a write of 6 selects bank 2. While the
        // cartridge is not moved the number is just kept, and the next map that moves it will use
        // it.
        s32x_rom_bank = value & S32X_ROM_BANK_MASK;
        if (rom_is_moved()) s32x_update_m68k_map();
        return;
    case S32X_REG_DREQ_CONTROL + 1: return write_dreq_control(value);
    }
    // PWM has to be tested first, or its registers would be taken as indexes into s32x_comm. Other
    // bytes below S32X_REG_COMM are ignored.
    if (reg >= S32X_REG_PWM)
        pwm_write_byte(reg, value, PwmWriter::M68K);
    else if (reg >= S32X_REG_COMM)
        s32x_comm[reg - S32X_REG_COMM] = value;
}

// The DREQ addresses have 24 bits.
void set_address_half(uint32_t& address, uint32_t reg, uint16_t value) {
    // Bit 1 of the register tells the halves apart. From 0x123456, writing 0x00AB to the upper
    // half gives 0xAB3456, and then 0x8000 to the lower half gives 0xAB8000.
    address = reg & 2 ? (address & 0xFF0000) | value : low_byte(value) << 16 | (address & 0xFFFF);
}

void write_system_word(uint32_t reg, uint16_t value) {
    switch (reg) {
    case S32X_REG_DREQ_SOURCE: return set_address_half(s32x_dreq_source, reg, value);
    case S32X_REG_DREQ_SOURCE + 2: return set_address_half(s32x_dreq_source, reg, value & 0xFFFE);
    case S32X_REG_DREQ_DEST:
    case S32X_REG_DREQ_DEST + 2: return set_address_half(s32x_dreq_dest, reg, value);
    // The length is rounded down to a multiple of four: 0x0013 is stored as 0x0010.
    case S32X_REG_DREQ_LENGTH: s32x_dreq_length = value & 0xFFFC; return;
    case S32X_REG_FIFO: return s32x_dreq_write_fifo(value);
    }
    if (reg >= S32X_REG_PWM) return pwm_write_word(reg, value, PwmWriter::M68K);
    // What is left is handled as two byte writes, upper byte first, so FM takes effect before RES
    // and ADEN of the same word.
    write_system_byte(reg, high_byte(value));
    write_system_byte(reg + 1, low_byte(value));
}

enum class Area { GENESIS, SYSTEM, VDP, PALETTE, NOTHING };

Area area_of(uint32_t address) {
    if (address < IO_SYSTEM) return Area::GENESIS;
    if (address < IO_VDP) return Area::SYSTEM;
    // While the SH-2s own the video side, its registers and palette vanish for the 68000: reads
    // give 0 and writes are dropped.
    if (address >= IO_END || s32x_vdp_sh2_access) return Area::NOTHING;
    return address < IO_PALETTE ? Area::VDP : Area::PALETTE;
}

uint8_t read_io_byte(uint32_t address) {
    const uint32_t reg = s32x_register(address);
    switch (area_of(address)) {
    // From 0xA130EC up to the system registers the four letters repeat, so 0xA130ED reads 'A'.
    case Area::GENESIS: return address < IO_ID ? md_io_read_byte(address) : ID_TEXT[address % 4];
    // Registers are read as whole words and the address then picks the half. Palette bytes get no
    // case here and read as 0; the palette takes word accesses only.
    case Area::SYSTEM: return s32x_takes_only_words(reg) ? 0 : byte_at(read_system(reg & ~1u), reg);
    case Area::VDP: return s32x_vdp_read_byte(address);
    default: return 0;
    }
}

uint16_t read_io_word(uint32_t address) {
    switch (area_of(address)) {
    case Area::GENESIS: return address < IO_ID ? md_io_read_word(address) : load_be16(&ID_TEXT[address & 2]);
    case Area::SYSTEM: return read_system(s32x_register(address));
    case Area::VDP: return s32x_vdp_read_word(address);
    case Area::PALETTE: return s32x_palette_read(address);
    default: return 0;
    }
}

void write_io_byte(uint32_t address, uint8_t value) {
    switch (area_of(address)) {
    case Area::GENESIS: return md_io_write_byte(address, value);
    case Area::SYSTEM: return write_system_byte(s32x_register(address), value);
    case Area::VDP: return s32x_vdp_write_byte(address, value);
    default: return;
    }
}

void write_io_word(uint32_t address, uint16_t value) {
    switch (area_of(address)) {
    case Area::GENESIS: return md_io_write_word(address, value);
    case Area::SYSTEM: return write_system_word(s32x_register(address), value);
    case Area::VDP: return s32x_vdp_write_word(address, value);
    case Area::PALETTE: return s32x_palette_write(address, value);
    default: return;
    }
}

void map_moved_rom(const M68kFetchRegion& vectors) {
    // Bank 2 starts at 0x200000, so that part of the cartridge appears at 0x900000.
    const uint32_t bank_start = s32x_rom_bank * BANK_SIZE;
    md_set_fetch_regions({{FIXED_ROM_AREA, BANKED_ROM_AREA - 1, rom_buffer.data()},
                          {BANKED_ROM_AREA, BANKED_ROM_AREA + BANK_SIZE - 1, &rom_buffer[bank_start]},
                          vectors});
    md_bus_set_read_slot(0, VECTORS_REPEATED);
    // Data reads must follow the same bank as the fetch regions above, so the Genesis's slots for
    // that megabyte are copied over. The fixed area needs no update, as md_bus_map_32x has filled
    // it.
    for (uint32_t offset = 0; offset < BANK_SIZE; offset += MD_READ_SLOT_SIZE)
        md_bus_set_read_slot(read_slot(BANKED_ROM_AREA + offset),
                             md_bus_map_genesis.read[read_slot(bank_start + offset)]);
}

} // namespace

MdBusMap md_bus_map_32x() {
    const MdBusMap& genesis = md_bus_map_genesis;
    MdBusMap map = md_bus_map_common();
    std::copy_n(genesis.read.begin(), read_slot(S32X_ROM_SIZE), map.read.begin());
    map.read[read_slot(S32X_ROM_SIZE)] = VECTORS_REPEATED;
    map.read[read_slot(S32X_ROM_SIZE) + 1] = VECTORS_THEN_ROM;
    // This fills the fixed and the banked area in one run, up to the I/O area; map_moved_rom
    // replaces the banked part once the cartridge is moved.
    std::copy_n(genesis.read.begin(), read_slot(IO_AREA - FIXED_ROM_AREA),
                &map.read[read_slot(FIXED_ROM_AREA)]);
    map.read[read_slot(IO_AREA)] = {read_io_byte, read_io_word};
    map.write[write_slot(SRAM_AREA)] = genesis.write[write_slot(SRAM_AREA)];
    map.write[write_slot(IO_AREA)] = {write_io_byte, write_io_word};
    return map;
}

void s32x_update_m68k_map() {
    const M68kFetchRegion vectors{0, VECTORS_SIZE - 1, s32x_68000_bios.data()};
    if (rom_is_moved()) {
        map_moved_rom(vectors);
    } else if (s32x_adapter_enabled) {
        // The region starts at 0x100, so its end is kept at 0x101 or above. However short the
        // cartridge, it then holds at least one word and never ends before it begins.
        const uint32_t last = std::max(md_rom_fetch_region().last, VECTORS_SIZE + 1);
        md_set_fetch_regions({{VECTORS_SIZE, last, &rom_buffer[VECTORS_SIZE]}, vectors});
        md_bus_set_read_slot(0, VECTORS_THEN_ROM);
    } else {
        md_set_fetch_regions({md_rom_fetch_region()});
        md_bus_set_read_slot(0, md_bus_map_genesis.read[0]);
    }
}

// The write slot is twice as long as the read slot, so writes to the fixed cartridge area land here too.
void s32x_map_m68k_frame_buffer(bool visible) {
    // The handlers go through s32x_drawn_buffer on each access, so they follow a buffer swap by
    // themselves. Only a change of owner needs a different slot, and an empty one stands in while
    // the SH-2s have the buffer.
    md_bus_set_read_slot(read_slot(FRAME_BUFFER_AREA),
                         visible ? MdReadSlot{s32x_fb_read_byte, s32x_fb_read_word} : MdReadSlot{});
    md_bus_set_write_slot(write_slot(FRAME_BUFFER_AREA),
                          visible ? MdWriteSlot{s32x_fb_write_byte, s32x_fb_write_word} : MdWriteSlot{});
}
