// Byte order: numbers of a stated order in plain memory, for file formats and emulated memories.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

constexpr uint8_t byte_swap(uint8_t value) {
    return value;
}
constexpr uint16_t byte_swap(uint16_t value) {
    return __builtin_bswap16(value);
}
constexpr uint32_t byte_swap(uint32_t value) {
    return __builtin_bswap32(value);
}
constexpr uint64_t byte_swap(uint64_t value) {
    return __builtin_bswap64(value);
}

template <class T, std::endian order = std::endian::native>
inline T load(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return order == std::endian::native ? value : byte_swap(value);
}

template <class T, std::endian order = std::endian::native>
inline void store(uint8_t* bytes, T value) {
    if (order != std::endian::native) value = byte_swap(value);
    std::memcpy(bytes, &value, sizeof value);
}

constexpr auto load_le16 = load<uint16_t, std::endian::little>;
constexpr auto load_le32 = load<uint32_t, std::endian::little>;
constexpr auto load_be16 = load<uint16_t, std::endian::big>;
constexpr auto load_be32 = load<uint32_t, std::endian::big>;
constexpr auto store_le16 = store<uint16_t, std::endian::little>;
constexpr auto store_le32 = store<uint32_t, std::endian::little>;
constexpr auto store_be16 = store<uint16_t, std::endian::big>;
constexpr auto store_be32 = store<uint32_t, std::endian::big>;

// Memory that a 68000 sees is held as 16-bit words in the host's order, so a word is one plain access and
// the console's byte n lies at index n ^ HOST_BYTE_XOR.
constexpr uint32_t HOST_BYTE_XOR = std::endian::native == std::endian::little ? 1 : 0;
constexpr auto load_host16 = load<uint16_t>;
constexpr auto store_host16 = store<uint16_t>;

// Turns big-endian words into host words, or back. An odd last byte stays.
inline void swap_host_words(std::span<uint8_t> memory) {
    for (size_t i = 0; i + 1 < memory.size(); i += 2)
        store_host16(&memory[i], load_be16(&memory[i]));
}

inline void append_bytes(Bytes& bytes, ByteView more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

inline void append_le16(Bytes& bytes, uint16_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

inline void append_le32(Bytes& bytes, uint32_t value) {
    append_le16(bytes, uint16_t(value));
    append_le16(bytes, uint16_t(value >> 16));
}

inline ByteView bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view text_of(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
