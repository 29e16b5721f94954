// The game's name, its IPS patch and its cartridge header.
#include "machine/rom/header.h"

#include "base/files.h"
#include "base/text.h"
#include "common/folders.h"
#include "common/game.h"
#include "machine/cartridge.h"

#include <algorithm>
#include <functional>

namespace {

// Names the loaded game after its path or a disc's title, and fills `game_record` from fixed
// offsets in `rom_buffer`. Two tables tie header offsets to members of the record, and
// rom_read_header loops over them. It applies the IPS patch before it reads anything, because a
// patch may change the header too, and it carries on whatever the patch's result.
constexpr size_t TITLE_LENGTH = 48;

struct TextField {
    std::string GameRecord::*field;
    uint32_t offset;
    uint32_t length;
    bool trimmed = true;
};

constexpr uint32_t RAM_INFO_OFFSET = 0x1A8;
// Read twice: as text that ends at a zero byte, and raw into `country_field`, where
// md_detect_country also accepts byte values below 0x10.
constexpr uint32_t COUNTRIES_OFFSET = 0x1F0;

constexpr TextField TEXT_FIELDS[] = {
    {&GameRecord::system_name, 0x100, 16},
    {&GameRecord::release_info, 0x110, 16},
    {&GameRecord::name_domestic, 0x120, TITLE_LENGTH},
    {&GameRecord::name_overseas, 0x150, TITLE_LENGTH},
    {&GameRecord::software_type, 0x180, 2, false},
    {&GameRecord::serial, 0x182, 12},
    {&GameRecord::io_support, 0x190, 12},
    {&GameRecord::modem, 0x1BC, 12},
    {&GameRecord::memo, 0x1C8, 40},
    {&GameRecord::countries, COUNTRIES_OFFSET, 3, false},
};

constexpr std::pair<uint32_t GameRecord::*, uint32_t> ADDRESS_FIELDS[] = {
    {&GameRecord::rom_start, 0x1A0},
    {&GameRecord::rom_end, 0x1A4},
    {&GameRecord::sram_info_start, 0x1B4},
    {&GameRecord::sram_info_end, 0x1B8},
};

std::string_view read_text(const TextField& field) {
    std::string_view text = text_of(std::span(rom_buffer).subspan(field.offset, field.length));
    // The cut comes before the trimming, so spaces in front of a zero byte go as well.
    text = text.substr(0, text.find('\0'));
    return field.trimmed ? text_trim(text) : text;
}

bool is_letter_or_digit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z') ||
           (character >= 'a' && character <= 'z');
}

// Takes `count` bytes off the front of `rest`, or as many as are left.
ByteView take(ByteView& rest, size_t count) {
    const ByteView taken = rest.first(std::min(count, rest.size()));
    rest = rest.subspan(taken.size());
    return taken;
}

} // namespace

void rom_set_name_from_path(const Path& path) {
    const std::string& text = path.native();
    // Without a separator, find_last_of gives npos, and adding 1 wraps it to 0, which keeps the
    // whole text. "roms/game.v1.bin" ends up as "game".
    const std::string file_name = text.substr(text.find_last_of("/\\") + 1);
    rom_name = file_name.substr(0, file_name.find('.'));
}

void rom_set_name_from_title(std::string_view title) {
    rom_name = title.substr(0, TITLE_LENGTH);
    std::ranges::replace_if(rom_name, std::not_fn(is_letter_or_digit), ' ');
    // "AB-1!!" has become "AB 1" here. If only spaces are left, npos + 1 is 0 and the whole name
    // is erased, hence the fallback.
    rom_name.erase(rom_name.find_last_not_of(' ') + 1);
    if (rom_name.empty()) rom_name = "no name";
}

IpsResult rom_apply_ips() {
    // Far more than the 16 MB that a patch's offsets can reach.
    constexpr size_t MAX_PATCH_SIZE = 128 * 1024 * 1024;
    constexpr size_t RECORD_HEAD_SIZE = 5; // An offset of three bytes and a length of two, big-endian.

    const auto patch = file_read(game_file(ips_dir, ".ips"), MAX_PATCH_SIZE);
    if (!patch) return IpsResult::NO_FILE;
    ByteView rest = *patch;
    if (!text_equal_nocase(text_of(take(rest, 5)), "PATCH")) return IpsResult::NOT_A_PATCH;

    // A patch that runs out before its "EOF" leaves a short head and ends as TRUNCATED; the
    // records before that point stay applied.
    while (!text_starts_with_nocase(text_of(rest), "EOF")) {
        const ByteView head = take(rest, RECORD_HEAD_SIZE);
        if (head.size() < RECORD_HEAD_SIZE) return IpsResult::TRUNCATED;
        // Four bytes are loaded and the last, the high byte of the length, is shifted out: 00 01
        // F0 02 gives 0x1F0.
        uint32_t offset = load_be32(head.data()) >> 8;
        // Bytes that fall beyond the image are consumed but dropped, so the next record is still
        // found.
        for (const uint8_t byte : take(rest, load_be16(&head[3])))
            if (offset < rom_size) rom_buffer[offset++] = byte;
    }
    return IpsResult::APPLIED;
}

void rom_read_header() {
    rom_apply_ips();

    // Clearing the record first keeps the previous game's values out of it.
    GameRecord& game = game_record = {};
    for (const TextField& text : TEXT_FIELDS)
        game.*text.field = read_text(text);
    for (const auto& [field, offset] : ADDRESS_FIELDS)
        game.*field = load_be32(&rom_buffer[offset]);
    game.checksum = load_be16(&rom_buffer[ROM_CHECKSUM_OFFSET]);
    // `rom_end` is the address of the last byte, hence the 1: from 0 to 0x7FFFF makes 0x80000.
    game.rom_length = game.rom_end - game.rom_start + 1;
    std::copy_n(&rom_buffer[RAM_INFO_OFFSET], game.ram_info.size(), game.ram_info.begin());
    std::copy_n(&rom_buffer[COUNTRIES_OFFSET], game.country_field.size(), game.country_field.begin());
}
