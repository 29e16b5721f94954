// The core's memory map, and the accesses that are too rare or too long to be inlined in every handler.

#include "cpu/m68k/memory.h"

#include "cpu/m68k/m68k.h"

namespace {

// Carries data accesses to host memory through the page tables, or to the bus handlers where a
// page has no entry. Longs are split into two words, and a device can notice which comes first;
// this test picks the low word for the main instance's predecrement accesses. Instruction words
// are looked up separately, in the fetch regions.
bool is_low_word_first(const M68kContext& cpu, M68kOrder order) {
    return order == M68kOrder::Predecrement && cpu.instance == M68kInstance::Main;
}

} // namespace

void m68k_attach_bus(M68kContext& cpu, const M68kBusHandlers& bus, M68kIntAckCallback acknowledge) {
    cpu.bus = bus;
    cpu.acknowledge = acknowledge;
}

void m68k_map_direct(M68kContext& cpu, uint32_t first, uint32_t last, std::span<uint8_t> memory,
                     M68kDirect access) {
    size_t offset = 0;
    for (uint32_t page = m68k_page(first); page <= m68k_page(last); ++page) {
        cpu.read_pages[page] = &memory[offset];
        // A null entry sends writes to the bus while reads stay direct.
        cpu.write_pages[page] = access == M68kDirect::ReadWrite ? &memory[offset] : nullptr;
        offset += M68K_PAGE_SIZE;
        // Starts over once no whole page is left: 0x20000 bytes over four pages give offsets 0,
        // 0x10000, 0 and 0x10000.
        if (offset + M68K_PAGE_SIZE > memory.size()) offset = 0;
    }
}

void m68k_unmap_direct(M68kContext& cpu, uint32_t first, uint32_t last) {
    for (uint32_t page = m68k_page(first); page <= m68k_page(last); ++page)
        cpu.read_pages[page] = cpu.write_pages[page] = nullptr;
}

uint16_t m68k_read_word(M68kContext& cpu, uint32_t address) {
    uint16_t value;
    return m68k_read_direct(cpu, address, value) ? value : cpu.bus.read_word(address & M68K_ADDRESS_MASK);
}

uint32_t m68k_read_long(M68kContext& cpu, uint32_t address, M68kOrder order) {
    if (is_low_word_first(cpu, order)) {
        // Read in a statement of its own, since C++ does not fix the order in which the operands
        // of | are evaluated.
        const uint32_t low = m68k_read_word(cpu, address + 2);
        return uint32_t(m68k_read_word(cpu, address)) << 16 | low;
    }
    const uint32_t high = m68k_read_word(cpu, address);
    return high << 16 | m68k_read_word(cpu, address + 2);
}

void m68k_write_word(M68kContext& cpu, uint32_t address, uint16_t value) {
    if (!m68k_write_direct(cpu, address, value)) cpu.bus.write_word(address & M68K_ADDRESS_MASK, value);
}

void m68k_write_long(M68kContext& cpu, uint32_t address, uint32_t value, M68kOrder order) {
    if (is_low_word_first(cpu, order)) {
        // 0x12345678 puts 0x5678 at address + 2 first, then 0x1234 at address.
        m68k_write_word(cpu, address + 2, uint16_t(value));
        m68k_write_word(cpu, address, uint16_t(value >> 16));
    } else {
        m68k_write_word(cpu, address, uint16_t(value >> 16));
        m68k_write_word(cpu, address + 2, uint16_t(value));
    }
}

std::optional<uint16_t> m68k_region_word(const M68kFetchRegion& region, uint32_t address) {
    address &= ~1u;
    // The last byte is inclusive, so a word starting there would end outside. In a region from 0
    // to 0xFF the last word is at 0xFE. A default region refuses every address.
    if (address < region.first || address >= region.last) return std::nullopt;
    return load_host16(region.memory + (address - region.first));
}

uint32_t m68k_fetch_word(const M68kContext& cpu, uint32_t address) {
    const auto word = m68k_region_word(m68k_find_fetch_region(cpu.super_maps, address), address);
    // No 16-bit word can equal M68K_NO_WORD, so a fetched 0xFFFF stays distinct from a miss.
    return word ? *word : M68K_NO_WORD;
}
