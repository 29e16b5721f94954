// The CD add-on's handlers on the main bus. The 68000 reaches the plain memories directly; their cases here
// serve the Z80's window and the debugger.
#include "segacd/main_bus.h"

#include "base/bits.h"
#include "common/game.h"
#include "machine/io.h"
#include "segacd/backup_ram.h"
#include "segacd/cell_image.h"
#include "segacd/gate_array.h"
#include "segacd/memory.h"
#include "segacd/settings.h"

namespace {

// Builds the main 68000's bus map for the CD add-on by laying its own handlers over the common
// ones. For PRG RAM, word RAM and the boot ROM, a find function turns an address into a pointer,
// and the MEMORY_READ and MEMORY_WRITE templates make byte and word handlers of it. The backup RAM
// cartridge and the I/O area have handlers of their own, and the latter pass the gate array's
// range on to its registers.
constexpr uint32_t CART_SIZE = 0x400000;
constexpr uint32_t CART_DATA = 0x600000;
constexpr uint32_t CART_CONTROL = 0x7FFFFE;
constexpr uint32_t IO_AREA = 0xA00000;

constexpr uint32_t BUSREQ_DELAY = 32;

// Each finds the host's byte at an offset of a memory of host words, or null where there is none.
using FindMemory = uint8_t* (*)(uint32_t address);

uint8_t* find_prg_ram(uint32_t address) {
    const uint32_t offset = address - SCD_MAIN_PRG_WINDOW;
    // An address below the window wraps to a large offset and fails the same test. While the sub
    // 68000 runs, the window is closed: reads give 0 and writes are lost.
    if (offset >= SCD_PRG_WINDOW_SIZE || scd_sub_running()) return nullptr;
    return &scd_prg_ram[scd_prg_bank_offset + offset];
}

uint8_t* find_rom_or_prg_ram(uint32_t address) {
    return address < SCD_MAIN_PRG_WINDOW ? &rom_buffer[address] : find_prg_ram(address);
}

// Behind a bank of the 1M layout lies its cell image.
uint8_t* find_word_ram(uint32_t address) {
    const std::span<uint8_t> memory = scd_main_word_ram();
    const uint32_t offset = address - SCD_MAIN_WORD_RAM;
    if (offset >= SCD_WORD_RAM_SIZE) return nullptr;
    if (offset < memory.size()) return &memory[offset];
    // The table works in words, so the byte's place within its word is added back: 5 bytes into
    // the image means table entry 2, odd byte.
    return &memory[scd_cell_image_table[(offset - SCD_WORD_BANK_SIZE) / 2] * 2 + offset % 2];
}

// The finder is a template argument because the lambdas must become plain function pointers and so
// cannot capture it.
template <FindMemory find>
constexpr MdReadSlot MEMORY_READ = {
    [](uint32_t address) -> uint8_t {
        // Only byte accesses need the XOR, as the memories are kept in host words. The finders get
        // the address with it already applied.
        const uint8_t* memory = find(address ^ HOST_BYTE_XOR);
        return memory ? *memory : 0;
    },
    [](uint32_t address) -> uint16_t {
        const uint8_t* memory = find(address);
        return memory ? load_host16(memory) : 0;
    },
};

template <FindMemory find>
constexpr MdWriteSlot MEMORY_WRITE = {
    [](uint32_t address, uint8_t data) {
        if (uint8_t* memory = find(address ^ HOST_BYTE_XOR)) *memory = data;
    },
    [](uint32_t address, uint16_t data) {
        if (uint8_t* memory = find(address)) store_host16(memory, data);
    },
};

// The cartridge is a byte wide, and each of its cells answers at two addresses.
bool in_cart_data(uint32_t address) {
    return address - CART_DATA < 2 * SCD_BRAM_CART_MAX_SIZE;
}

uint8_t& cart_cell(uint32_t address) {
    // 0x600000 and 0x600001 give the same cell. The modulo also covers read_cart_word, which asks
    // for the cell after this one: past the last it wraps to the first.
    return scd_bram_cart[address / 2 % SCD_BRAM_CART_MAX_SIZE];
}

uint16_t read_cart_word(uint32_t address) {
    if (address == CART_SIZE) return uint8_t(scd_bram_cart_size);
    if (address == CART_CONTROL) return low_byte(scd_bram_cart_ctrl);
    if (!in_cart_data(address) || !(scd_bram_cart_ctrl & SCD_BRAM_CART_PRESENT)) return 0;
    // A word holds two neighbouring cells, the addressed one in the low half and the next one in
    // the high half.
    return make_word(cart_cell(address + 2), cart_cell(address));
}

uint8_t read_cart_byte(uint32_t address) {
    const uint16_t word = read_cart_word(address & ~1u);
    // In the data area both addresses of a pair return the addressed cell, which is the word's low
    // half. Elsewhere the halves differ: the size is read at 0x400001, and 0x400000 gives 0.
    return in_cart_data(address) ? low_byte(word) : byte_at(word, address);
}

void write_cart_byte(uint32_t address, uint8_t data) {
    if (address == CART_CONTROL + 1)
        scd_bram_cart_ctrl = with_byte_at(scd_bram_cart_ctrl, address, data);
    else if (in_cart_data(address) && scd_bram_cart_ctrl == (SCD_BRAM_CART_PRESENT | SCD_BRAM_CART_WRITABLE))
        cart_cell(address) = data;
}

void write_cart_word(uint32_t address, uint16_t data) {
    // The high byte is dropped. The odd address reaches the same data cell as the even one, and it
    // is the only one at which the control register takes a write.
    write_cart_byte(address + 1, low_byte(data));
}

bool in_gate_array(uint32_t address) {
    return address - SCD_MAIN_REGISTERS < SCD_MAIN_REGISTERS_SIZE;
}

uint8_t read_io_byte(uint32_t address) {
    return in_gate_array(address) ? scd_main_read_register_byte(address - SCD_MAIN_REGISTERS)
                                  : md_io_read_byte(address, BUSREQ_DELAY);
}

uint16_t read_io_word(uint32_t address) {
    return in_gate_array(address) ? scd_main_read_register_word(address - SCD_MAIN_REGISTERS)
                                  : md_io_read_word(address, BUSREQ_DELAY);
}

void write_io_byte(uint32_t address, uint8_t data) {
    if (in_gate_array(address))
        scd_main_write_register_byte(address - SCD_MAIN_REGISTERS, data);
    else if (address < MD_CARTRIDGE_REGISTERS)
        md_io_write_byte(address, data);
}

void write_io_word(uint32_t address, uint16_t data) {
    if (in_gate_array(address))
        scd_main_write_register_word(address - SCD_MAIN_REGISTERS, data);
    else if (address < MD_CARTRIDGE_REGISTERS)
        md_io_write_word(address, data);
}

} // namespace

MdBusMap md_bus_map_segacd() {
    MdBusMap map = md_bus_map_common();
    const auto place = [&](uint32_t address, const MdReadSlot& read, const MdWriteSlot& write) {
        map.read[address / MD_READ_SLOT_SIZE] = read;
        map.write[address / MD_WRITE_SLOT_SIZE] = write;
    };
    // Writes get the finder without the ROM, so those below the PRG RAM window find no memory and
    // do nothing.
    place(0, MEMORY_READ<find_rom_or_prg_ram>, MEMORY_WRITE<find_prg_ram>);
    place(SCD_MAIN_WORD_RAM, MEMORY_READ<find_word_ram>, MEMORY_WRITE<find_word_ram>);
    for (const uint32_t address : {CART_SIZE, CART_DATA, CART_CONTROL})
        place(address, {read_cart_byte, read_cart_word}, {write_cart_byte, write_cart_word});
    place(IO_AREA, {read_io_byte, read_io_word}, {write_io_byte, write_io_word});
    return map;
}
