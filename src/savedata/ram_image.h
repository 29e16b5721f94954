// The RAM image: a copy of the console's RAM on which the cheat tools work, laid out so that every console's
// values read as big-endian numbers. The game sees no change until the image is stored.
#pragma once

#include "base/bytes.h"

// The numbers are stored in compiled cheat tables. The last four can be named, but read as 0.
enum class CheatType : uint32_t { DWORD = 2, WORD, BYTE, IWORD, DIWORD, IDWORD, IDIWORD };

// A Genesis's image is the Z80's RAM with each pair of bytes swapped, and then work RAM from offset 0x2000.
// A Master System's is its work RAM backwards. Without a game it is empty.
Bytes cheat_ram_fetch();

// Takes an image of the console that is running, and ignores any other.
void cheat_ram_store(ByteView image);

// A value that does not lie whole within the image reads as 0, and is not written.
uint32_t cheat_ram_peek(ByteView image, uint32_t offset, CheatType type);
void cheat_ram_poke(std::span<uint8_t> image, uint32_t offset, uint32_t value, CheatType type);

// Writes the number that a user has typed. False when the text does not begin with one.
bool cheat_ram_poke_text(std::span<uint8_t> image, uint32_t offset, std::string_view text, CheatType type);

// The bytes of a value of this type, or 0.
constexpr size_t cheat_type_width(CheatType type) {
    return type == CheatType::DWORD ? 4 : type == CheatType::WORD ? 2 : type == CheatType::BYTE ? 1 : 0;
}
