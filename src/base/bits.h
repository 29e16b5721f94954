// Bit fields of registers and opcodes.
#pragma once

#include <cstdint>

constexpr bool bit(uint32_t value, unsigned index) {
    return (value >> index) & 1;
}

// The `width` bits (1 to 31) from bit `first` upwards.
constexpr uint32_t bit_field(uint32_t value, unsigned first, unsigned width) {
    return (value >> first) & ((1u << width) - 1);
}

// The low `width` bits as a two's-complement number.
constexpr int32_t sign_extend(uint32_t value, unsigned width) {
    return int32_t(value << (32 - width)) >> (32 - width);
}

template <class T>
constexpr void set_bits(T& value, uint32_t mask, bool set) {
    value = T(set ? value | mask : value & ~mask);
}

constexpr uint8_t high_byte(uint16_t word) {
    return uint8_t(word >> 8);
}

constexpr uint8_t low_byte(uint16_t word) {
    return uint8_t(word);
}

constexpr uint16_t make_word(uint8_t high, uint8_t low) {
    return uint16_t(high << 8 | low);
}

// The half of a 16-bit register that a big-endian processor reads at `address`.
constexpr uint8_t byte_at(uint16_t word, uint32_t address) {
    return address & 1 ? low_byte(word) : high_byte(word);
}

// A 16-bit register after a big-endian processor has written `value` to its half at `address`.
constexpr uint16_t with_byte_at(uint16_t word, uint32_t address, uint8_t value) {
    return address & 1 ? make_word(high_byte(word), value) : make_word(value, low_byte(word));
}
