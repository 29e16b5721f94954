// Loading and saving battery-backed memory.
#include "savedata/battery.h"

#include "common/folders.h"
#include "common/game.h"
#include "common/osd.h"
#include "savedata/kept_file.h"
#include "segacd/backup_ram.h"
#include "segacd/settings.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t MESSAGE_MS = 2000;

// The volume's name, its count of free blocks four times over, and the marks by which the BIOS knows it.
constexpr std::string_view BRAM_FORMAT_BLOCK("___________\0\0\0\0\x40"
                                             "\0\x7D\0\x7D\0\x7D\0\x7D\0\0\0\0\0\0\0\0"
                                             "SEGA_CD_ROM\0\x01\0\0\0"
                                             "RAM_CARTRIDGE___",
                                             64);

// Far more than any RAM cartridge holds.
constexpr size_t BRAM_FILE_LIMIT = 16 * 1024 * 1024;

KeptFile sram_file;
KeptFile bram_file;

// The file as it was loaded. A saved one is never shorter, whichever cartridge is plugged in by then.
Bytes bram_as_loaded;

struct BatteryMemories {
    decltype(sram_buffer) sram = sram_buffer;
    decltype(scd_bram) bram = scd_bram;
    decltype(scd_bram_cart) bram_cart = scd_bram_cart;
};

std::unique_ptr<const BatteryMemories> players_memories; // Null unless they are set aside.

size_t size_in_use(ByteView memory) {
    const auto last = std::find_if(memory.rbegin(), memory.rend(), [](uint8_t byte) { return byte != 0; });
    return last == memory.rend() ? 0 : std::bit_ceil(size_t(memory.rend() - last));
}

// Copies as much as fits, and returns the rest.
ByteView copy_into(std::span<uint8_t> memory, ByteView bytes) {
    const size_t count = std::min(memory.size(), bytes.size());
    std::copy_n(bytes.begin(), count, memory.begin());
    return bytes.subspan(count);
}

void fill_sram(ByteView image) {
    sram_buffer.fill(0);
    copy_into(sram_buffer, image);
}

// What the game has written to a cartridge counts also after that has been unplugged.
size_t cart_size_to_save() {
    const int size_code = scd_plugged_bram_cart();
    const size_t plugged = size_code == SCD_BRAM_CART_NONE ? 0 : SCD_BRAM_CART_MIN_SIZE << size_code;
    return std::max(plugged, size_in_use(scd_bram_cart));
}

std::optional<Bytes> load(KeptFile& file, std::string_view extension, size_t limit,
                          const std::string& message) {
    const Path path = game_file(sram_dir, extension);
    std::optional<Bytes> contents = file.load(path, limit);
    if (contents) osd_show_message(message + path.string(), MESSAGE_MS);
    return contents;
}

bool save(KeptFile& file, std::string_view extension, ByteView contents, const std::string& message) {
    if (players_memories || contents.empty()) return false;
    const std::optional<Path> path = file.save(game_file(sram_dir, extension), contents);
    if (path) osd_show_message(message + path->string(), MESSAGE_MS);
    return path.has_value();
}

} // namespace

ByteView sram_in_use() {
    return ByteView(sram_buffer).first(size_in_use(sram_buffer));
}

bool sram_load() {
    const std::optional<Bytes> contents = load(sram_file, ".srm", SRAM_SIZE, "SRAM loaded from ");
    fill_sram(contents.value_or(Bytes()));
    return contents.has_value();
}

bool sram_save() {
    return save(sram_file, ".srm", sram_in_use(), "SRAM saved in ");
}

void bram_format(std::span<uint8_t> block) {
    copy_into(block, bytes_of(BRAM_FORMAT_BLOCK));
}

// The whole cartridge is loaded whatever its size is set to, because that can change while the game runs.
bool bram_load() {
    scd_bram.fill(0);
    scd_bram_cart.fill(0);
    bram_format(std::span(scd_bram).last(BRAM_FORMAT_BLOCK.size()));

    const std::optional<Bytes> contents = load(bram_file, ".brm", BRAM_FILE_LIMIT, "BRAM loaded from ");
    bram_as_loaded = contents.value_or(Bytes());
    copy_into(scd_bram_cart, copy_into(scd_bram, bram_as_loaded));
    return contents.has_value();
}

bool bram_save() {
    Bytes contents = bram_as_loaded;
    contents.resize(std::max(contents.size(), SCD_BRAM_SIZE + cart_size_to_save()));
    copy_into(contents, scd_bram);
    copy_into(std::span(contents).subspan(SCD_BRAM_SIZE), scd_bram_cart);
    return save(bram_file, ".brm", contents, "BRAM saved in ");
}

void battery_set_aside(ByteView sram_image) {
    if (!players_memories) players_memories = std::make_unique<BatteryMemories>();
    fill_sram(sram_image);
}

void battery_put_back() {
    if (!players_memories) return;
    sram_buffer = players_memories->sram;
    scd_bram = players_memories->bram;
    scd_bram_cart = players_memories->bram_cart;
    players_memories.reset();
}
