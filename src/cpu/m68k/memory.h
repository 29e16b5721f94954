// How the core reaches memory: data through direct pages or the bus, instructions through fetch regions.
// An operand's size is its type: uint8_t, uint16_t or uint32_t.
#pragma once

#include "base/bytes.h"
#include "cpu/m68k/context.h"

#include <optional>

template <class T>
constexpr bool M68K_IS_LONG = sizeof(T) == 4;

// The bus is 16 bits wide, so a device can tell in which order the halves of a long move.
enum class M68kOrder { HighFirst, Predecrement };

// Turns what the host loads from host words into the 68000's value, or back. Only a long differs.
template <class T>
constexpr T m68k_host_order(T value) {
    return M68K_IS_LONG<T> && HOST_BYTE_XOR ? std::rotl(value, 16) : value;
}

constexpr uint32_t m68k_page(uint32_t address) {
    return address / M68K_PAGE_SIZE % M68K_PAGE_COUNT;
}

template <class T>
constexpr uint32_t m68k_page_offset(uint32_t address) {
    return sizeof(T) == 1 ? (address % M68K_PAGE_SIZE) ^ HOST_BYTE_XOR : address % M68K_PAGE_SIZE & ~1u;
}

template <class T>
constexpr bool m68k_fits_page(uint32_t address) {
    return !M68K_IS_LONG<T> || m68k_page_offset<T>(address) != M68K_PAGE_SIZE - 2;
}

// Both fail unless a direct page holds all of the operand.
template <class T>
inline bool m68k_read_direct(const M68kContext& cpu, uint32_t address, T& value) {
    const uint8_t* page = cpu.read_pages[m68k_page(address)];
    if (!page || !m68k_fits_page<T>(address)) return false;
    value = m68k_host_order(load<T>(page + m68k_page_offset<T>(address)));
    return true;
}

template <class T>
inline bool m68k_write_direct(M68kContext& cpu, uint32_t address, T value) {
    uint8_t* page = cpu.write_pages[m68k_page(address)];
    if (!page || !m68k_fits_page<T>(address)) return false;
    store(page + m68k_page_offset<T>(address), m68k_host_order(value));
    return true;
}

// These reach any address. A long is two word accesses, which need not both go the same way.
uint16_t m68k_read_word(M68kContext& cpu, uint32_t address);
uint32_t m68k_read_long(M68kContext& cpu, uint32_t address, M68kOrder order = M68kOrder::HighFirst);
void m68k_write_word(M68kContext& cpu, uint32_t address, uint16_t value);
void m68k_write_long(M68kContext& cpu, uint32_t address, uint32_t value,
                     M68kOrder order = M68kOrder::HighFirst);

// The way of an operand for which the direct access has failed.
template <class T>
inline T m68k_read_bus(M68kContext& cpu, uint32_t address, M68kOrder order) {
    if (M68K_IS_LONG<T>) return T(m68k_read_long(cpu, address, order));
    address &= M68K_ADDRESS_MASK;
    return T(sizeof(T) == 1 ? cpu.bus.read_byte(address) : cpu.bus.read_word(address));
}

template <class T>
inline void m68k_write_bus(M68kContext& cpu, uint32_t address, T value, M68kOrder order) {
    if (M68K_IS_LONG<T>)
        m68k_write_long(cpu, address, value, order);
    else if (sizeof(T) == 1)
        cpu.bus.write_byte(address & M68K_ADDRESS_MASK, uint8_t(value));
    else
        cpu.bus.write_word(address & M68K_ADDRESS_MASK, uint16_t(value));
}

constexpr bool m68k_region_holds(const M68kFetchRegion& region, uint32_t address) {
    return address >= region.first && address <= region.last;
}

// The region of an address, with the address's top byte in its bounds. An empty one when there is none.
inline M68kFetchRegion m68k_find_fetch_region(const M68kMapSet& maps, uint32_t address) {
    const uint32_t top = address & ~M68K_ADDRESS_MASK;
    for (const M68kFetchRegion* region = maps.fetch; region->first != M68K_FETCH_LIST_END; ++region) {
        if (m68k_region_holds(*region, address - top))
            return {region->first | top, region->last | top, region->memory};
    }
    return {};
}

// The word at an address, whose bit 0 is ignored. Nothing unless the region holds all of the word.
std::optional<uint16_t> m68k_region_word(const M68kFetchRegion& region, uint32_t address);
