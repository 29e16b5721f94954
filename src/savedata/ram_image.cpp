// Copying the console's RAM to and from the RAM image, and the values in it.
#include "savedata/ram_image.h"

#include "common/console.h"
#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "savedata/cheat_number.h"

namespace {

size_t image_size() {
    if (md_family_running()) return Z80_RAM_SIZE + MD_RAM_SIZE;
    return sms_started ? Z80_RAM_SIZE : 0;
}

// The byte of the console that an offset of the image stands for.
uint8_t& console_byte(size_t offset) {
    if (sms_started) return z80_ram[Z80_RAM_SIZE - 1 - offset];
    return offset < Z80_RAM_SIZE ? z80_ram[offset ^ 1] : md_ram[(offset - Z80_RAM_SIZE) ^ HOST_BYTE_XOR];
}

// Empty for a value that the image does not hold.
template <class Byte>
std::span<Byte> value_bytes(std::span<Byte> image, size_t offset, CheatType type) {
    const size_t width = cheat_type_width(type);
    return offset + width <= image.size() ? image.subspan(offset, width) : std::span<Byte>();
}

} // namespace

Bytes cheat_ram_fetch() {
    Bytes image(image_size());
    for (size_t offset = 0; offset < image.size(); offset++)
        image[offset] = console_byte(offset);
    return image;
}

void cheat_ram_store(ByteView image) {
    if (image.size() != image_size()) return;
    for (size_t offset = 0; offset < image.size(); offset++)
        console_byte(offset) = image[offset];
}

uint32_t cheat_ram_peek(ByteView image, uint32_t offset, CheatType type) {
    uint32_t value = 0;
    for (const uint8_t byte : value_bytes(image, offset, type))
        value = value << 8 | byte;
    return value;
}

void cheat_ram_poke(std::span<uint8_t> image, uint32_t offset, uint32_t value, CheatType type) {
    const std::span<uint8_t> bytes = value_bytes(image, offset, type);
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, value >>= 8)
        *byte = uint8_t(value);
}

bool cheat_ram_poke_text(std::span<uint8_t> image, uint32_t offset, std::string_view text, CheatType type) {
    const std::optional<CheatNumber> number = cheat_parse_number(text);
    if (number) cheat_ram_poke(image, offset, number->value, type);
    return number.has_value();
}
