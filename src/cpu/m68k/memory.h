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

// Turns two host words, loaded at once, into a long, or back.
constexpr uint32_t m68k_join_host_words(uint32_t words) {
    return HOST_BYTE_XOR ? std::rotl(words, 16) : words;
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

// A long as two word accesses.
uint32_t m68k_read_halves(M68kContext& cpu, uint32_t address, M68kOrder order);
void m68k_write_halves(M68kContext& cpu, uint32_t address, uint32_t value, M68kOrder order);

template <class T>
inline T m68k_read(M68kContext& cpu, uint32_t address, M68kOrder order = M68kOrder::HighFirst) {
    const uint8_t* page = cpu.read_pages[m68k_page(address)];
    if (page && m68k_fits_page<T>(address)) [[likely]] {
        const T value = load<T>(page + m68k_page_offset<T>(address));
        return M68K_IS_LONG<T> ? T(m68k_join_host_words(value)) : value;
    }
    if (M68K_IS_LONG<T>) return T(m68k_read_halves(cpu, address, order));
    address &= M68K_ADDRESS_MASK;
    return sizeof(T) == 1 ? cpu.bus.read_byte(address) : T(cpu.bus.read_word(address));
}

template <class T>
inline void m68k_write(M68kContext& cpu, uint32_t address, T value, M68kOrder order = M68kOrder::HighFirst) {
    uint8_t* page = cpu.write_pages[m68k_page(address)];
    if (page && m68k_fits_page<T>(address)) [[likely]]
        store<T>(page + m68k_page_offset<T>(address),
                 M68K_IS_LONG<T> ? T(m68k_join_host_words(value)) : value);
    else if (M68K_IS_LONG<T>)
        m68k_write_halves(cpu, address, value, order);
    else if (sizeof(T) == 1)
        cpu.bus.write_byte(address & M68K_ADDRESS_MASK, uint8_t(value));
    else
        cpu.bus.write_word(address & M68K_ADDRESS_MASK, uint16_t(value));
}

inline void m68k_push_long(M68kContext& cpu, uint32_t value) {
    m68k_write(cpu, cpu.a[7] -= 4, value, M68kOrder::Predecrement);
}

template <class T>
inline T m68k_pop(M68kContext& cpu) {
    const uint32_t address = cpu.a[7];
    cpu.a[7] += sizeof(T);
    return m68k_read<T>(cpu, address);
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
