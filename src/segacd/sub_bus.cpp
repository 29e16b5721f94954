// The sub 68000's address decoding. The processor reaches its plain memories directly; their cases here
// serve the write-protected page and the debugger.
#include "segacd/sub_bus.h"

#include "base/bits.h"
#include "cpu/m68k/m68k.h"
#include "segacd/backup_ram.h"
#include "segacd/gate_array.h"
#include "segacd/memory.h"
#include "segacd/pcm.h"

namespace {

// From here up to the gate array lie the chips that are a byte wide.
constexpr uint32_t BRAM = 0xFE0000;
constexpr uint32_t PCM_REGISTERS = 0xFF0000;
constexpr uint32_t PCM_POSITIONS = 0xFF0020;
constexpr uint32_t PCM_WAVE_WINDOW = 0xFF2000;

// Clearing bit 0 makes a word access at an odd address fall on the even one below it: 0xFF0003
// becomes 0xFF0002.
constexpr uint32_t WORD_ADDRESS_MASK = M68K_ADDRESS_MASK & ~1u;

// The host's byte at this offset of a memory of host words, or null where there is none.
uint8_t* find_memory(uint32_t address) {
    if (address < SCD_PRG_RAM_SIZE) return &scd_prg_ram[address];
    const std::span<uint8_t> memory = scd_sub_word_ram();
    // An address below the base wraps round to a huge unsigned offset, so the one comparison with
    // the size rejects both sides of the memory.
    const uint32_t offset = address - (scd_word_ram_is_1m() ? SCD_SUB_WORD_BANK : SCD_SUB_WORD_RAM);
    return offset < memory.size() ? &memory[offset] : nullptr;
}

bool is_protected(uint32_t address) {
    return address < scd_prg_write_protect * SCD_PRG_PROTECT_BLOCK;
}

// The dot image gives each 4-bit pixel of the sub side's bank an address of its own.
bool in_dot_image(uint32_t address) {
    return scd_word_ram_is_1m() && address - SCD_SUB_WORD_RAM < SCD_WORD_RAM_SIZE;
}

// Two neighbouring addresses share one byte. The halving comes before the XOR, which then finds
// the byte within its host word.
uint8_t& dot_pair(uint32_t address) {
    return scd_sub_word_ram()[(address - SCD_SUB_WORD_RAM) / 2 ^ HOST_BYTE_XOR];
}

// A byte of 0xAB reads as the word 0x0A0B, the pixel of the even address first.
uint16_t read_dot_pair(uint32_t address) {
    const uint8_t pair = dot_pair(address);
    return make_word(pair >> 4, pair & 0x0F);
}

// Underwriting fills only pixels that are still blank, overwriting takes only new pixels that are
// not zero, and any other mode lets the write through.
bool priority_admits(bool old_is_blank, bool new_is_solid) {
    if (scd_priority_mode == SCD_PRIORITY_UNDERWRITE) return old_is_blank;
    return scd_priority_mode != SCD_PRIORITY_OVERWRITE || new_is_solid;
}

void write_dot(uint32_t address, uint8_t value) {
    // The even address is the left pixel, in the high half. Writing 0x0C to an odd address over
    // 0x5A gives 0x5C if the priority mode admits it; the value's upper four bits are ignored.
    const unsigned shift = address & 1 ? 0 : 4;
    const unsigned mask = 0x0F << shift;
    const unsigned pixel = value << shift & mask;
    uint8_t& pair = dot_pair(address);
    if (priority_admits(!(pair & mask), pixel)) pair = uint8_t((pair & ~mask) | pixel);
}

// The two pixels of a word are written both or not at all.
void write_dot_pair(uint32_t address, uint16_t value) {
    // 0x0A0B packs to 0xAB. In overwrite mode 0x0A00 changes nothing, as its right pixel is zero;
    // in underwrite mode the whole old byte has to be zero.
    const unsigned left = bit_field(value, 8, 4), right = bit_field(value, 0, 4);
    uint8_t& pair = dot_pair(address);
    if (priority_admits(!pair, left && right)) pair = uint8_t(left << 4 | right);
}

uint8_t& bram_cell(uint32_t address) {
    // A cell takes two addresses, and the remainder makes the memory repeat up to the PCM chip's
    // range.
    return scd_bram[address / 2 % SCD_BRAM_SIZE];
}

uint8_t read_narrow(uint32_t address) {
    if (address < PCM_REGISTERS) return bram_cell(address);
    if (address < PCM_POSITIONS) return 0;
    return address < PCM_WAVE_WINDOW ? pcm_read_position(address / 2) : pcm_wave_window(address / 2);
}

void write_narrow(uint32_t address, uint8_t value) {
    if (address < PCM_REGISTERS)
        bram_cell(address) = value;
    else if (address < PCM_WAVE_WINDOW)
        pcm_write_reg((address - PCM_REGISTERS) / 2, value);
    else
        pcm_wave_window(address / 2) = value;
}

} // namespace

void md_init_sub_cpu() {
    M68kState state;
    state.maps = state.super_maps = state.user_maps = {scd_sub_fetch_regions.data()};
    state.reset_callback = [] {};

    m68k_build_dispatch_table();
    m68k_set_context(m68k_sub_context, state);
    m68k_attach_bus(m68k_sub_context,
                    {scd_sub_read_byte, scd_sub_read_word, scd_sub_write_byte, scd_sub_write_word});
}

uint8_t scd_sub_read_byte(uint32_t address) {
    address &= M68K_ADDRESS_MASK;
    // The registers and the byte-wide chips are tested from the top down, so each test needs only
    // a lower bound and their order must be kept.
    if (address >= SCD_SUB_REGISTERS) return scd_sub_read_register_byte(address - SCD_SUB_REGISTERS);
    if (address >= BRAM) return read_narrow(address);
    if (in_dot_image(address)) return byte_at(read_dot_pair(address), address);
    const uint8_t* memory = find_memory(address ^ HOST_BYTE_XOR);
    return memory ? *memory : 0;
}

uint16_t scd_sub_read_word(uint32_t address) {
    address &= WORD_ADDRESS_MASK;
    if (address >= SCD_SUB_REGISTERS) return scd_sub_read_register_word(address - SCD_SUB_REGISTERS);
    if (address >= PCM_REGISTERS) return read_narrow(address);
    // The cell at the address itself gives the low byte, and the next cell the high one.
    if (address >= BRAM) return make_word(bram_cell(address + 2), bram_cell(address));
    if (in_dot_image(address)) return read_dot_pair(address);
    const uint8_t* memory = find_memory(address);
    return memory ? load_host16(memory) : 0;
}

void scd_sub_write_byte(uint32_t address, uint8_t value) {
    address &= M68K_ADDRESS_MASK;
    if (address >= SCD_SUB_REGISTERS) return scd_sub_write_register_byte(address - SCD_SUB_REGISTERS, value);
    if (address >= BRAM) return write_narrow(address, value);
    if (in_dot_image(address)) return write_dot(address, value);
    uint8_t* memory = find_memory(address ^ HOST_BYTE_XOR);
    // A write to a protected block is silently dropped. The test takes the processor's own
    // address, before the XOR.
    if (memory && !is_protected(address)) *memory = value;
}

void scd_sub_write_word(uint32_t address, uint16_t value) {
    address &= WORD_ADDRESS_MASK;
    if (address >= SCD_SUB_REGISTERS) return scd_sub_write_register_word(address - SCD_SUB_REGISTERS, value);
    if (address >= BRAM) return write_narrow(address, low_byte(value));
    if (in_dot_image(address)) return write_dot_pair(address, value);
    uint8_t* memory = find_memory(address);
    if (memory && !is_protected(address)) store_host16(memory, value);
}
