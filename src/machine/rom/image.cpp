// Reading an image and recognising its console. A file is read and checked whole before it replaces the
// image that is loaded.
#include "machine/rom/image.h"

#include "base/files.h"
#include "base/gzip.h"
#include "base/text.h"
#include "machine/rom/zip.h"

#include <algorithm>

std::vector<ArchivePlugin> rom_archive_plugins;

namespace {

// A plain file must be at least this long. An image packed in an archive may be shorter.
constexpr size_t MIN_FILE_SIZE = 1024;
constexpr uint32_t COPIER_HEADER_SIZE = 512;

constexpr std::string_view GZIP_SIGNATURE = "\x1F\x8B";
constexpr std::string_view DISC_SIGNATURE = "SEGADISCSYSTEM";

constexpr std::pair<std::string_view, ConsoleType> EXTENSIONS[] = {
    {".smd", CONSOLE_TYPE_GENESIS}, {".bin", CONSOLE_TYPE_GENESIS}, {".gen", CONSOLE_TYPE_GENESIS},
    {".32x", CONSOLE_TYPE_32X},     {".sms", CONSOLE_TYPE_SMS},     {".gg", CONSOLE_TYPE_GAME_GEAR},
};

// An image as it has come out of its file, and the console that its extension names, if any.
struct Image {
    Bytes bytes;
    ConsoleType named;
};

// How much of `rom_buffer` may hold something. Clearing only that spares the host's memory the rest.
uint32_t buffer_used = 0;

ConsoleType type_by_extension(const Path& name) {
    for (const auto& [extension, type] : EXTENSIONS)
        if (path_has_extension(name, extension)) return type;
    return CONSOLE_TYPE_NONE;
}

std::string_view text_at(ByteView bytes, size_t offset) {
    return text_of(bytes.subspan(std::min(offset, bytes.size())));
}

std::optional<Image> image_of(std::optional<Bytes> bytes, const Path& name) {
    if (!bytes) return std::nullopt;
    return Image{std::move(*bytes), type_by_extension(name)};
}

const ArchivePlugin* find_plugin(const Path& path) {
    for (const ArchivePlugin& plugin : rom_archive_plugins)
        if (plugin.is_archive(path.c_str())) return &plugin;
    return nullptr;
}

std::optional<Image> read_with_plugin(const Path& path, const ArchivePlugin& plugin) {
    const std::unique_ptr<void, int (*)(void*)> archive(plugin.open_archive(path.c_str()),
                                                        plugin.close_archive);
    if (!archive) return std::nullopt;

    std::array<char, 512> name{};
    for (int index = 0; plugin.next_entry(archive.get(), index, name.data(), name.size()); index++) {
        name.back() = '\0';
        if (type_by_extension(name.data()) == CONSOLE_TYPE_NONE) continue;

        // A plug-in does not tell the size beforehand. What it leaves unwritten costs no memory.
        const auto room = std::make_unique_for_overwrite<uint8_t[]>(MD_ROM_BUFFER_SIZE);
        const uint32_t size =
            plugin.extract_entry(archive.get(), index, name.data(), room.get(), MD_ROM_BUFFER_SIZE);
        if (size > MD_ROM_BUFFER_SIZE) return std::nullopt;
        return image_of(Bytes(room.get(), room.get() + size), name.data());
    }
    return std::nullopt;
}

std::optional<Image> read_zip(const Path& path) {
    auto archive = zip_open(path);
    if (!archive) return std::nullopt;
    for (const ZipMemberInfo& member : archive->members)
        if (type_by_extension(member.name) != CONSOLE_TYPE_NONE)
            return image_of(zip_read_member(*archive, member, MD_ROM_BUFFER_SIZE), member.name);
    return std::nullopt;
}

// One byte more than fits is read, so that an image that is too long shows as such.
std::optional<Image> read_plain(const Path& path, ByteView head) {
    const auto read = text_of(head).starts_with(GZIP_SIGNATURE) ? gzip_read_file : file_read;
    return image_of(read(path, MD_ROM_BUFFER_SIZE + 1), path);
}

// Interleaving puts the header's odd bytes at 0x280, where "SEGA 32X" reads "EA3X". A 32X cartridge without
// that name is known by the jump with which its code begins.
ConsoleType detect_cartridge(const Image& image) {
    constexpr std::string_view JUMP_OPCODE = "\x4E";
    constexpr std::string_view SMD_MARK = "\xAA\xBB\x06";
    const auto has = [&](size_t offset, std::string_view text) {
        return text_at(image.bytes, offset).starts_with(text);
    };
    const bool genesis_header = text_starts_with_nocase(text_at(image.bytes, 0x100), "SEGA");
    const bool named_8bit = image.named == CONSOLE_TYPE_SMS || image.named == CONSOLE_TYPE_GAME_GEAR;
    const bool named_32x = image.named == CONSOLE_TYPE_32X;

    if (has(0x7FF0, "TMR SEGA")) return named_8bit ? image.named : CONSOLE_TYPE_SMS;
    if (named_8bit && !genesis_header) return image.named;

    // An image that is no longer than a copier's header has none.
    const bool copied = image.bytes.size() > COPIER_HEADER_SIZE && (has(0x280, "EA") || has(8, SMD_MARK));
    if (!genesis_header && copied) {
        const bool for_32x = (named_32x && has(0x100, JUMP_OPCODE)) || has(0x282, "3X");
        return for_32x ? CONSOLE_TYPE_32X_SMD : CONSOLE_TYPE_GENESIS_SMD;
    }
    const bool for_32x = (named_32x && has(0x200, JUMP_OPCODE)) || has(0x105, "32X");
    return for_32x ? CONSOLE_TYPE_32X : CONSOLE_TYPE_GENESIS;
}

ConsoleType install_cartridge(const std::optional<Image>& image) {
    if (!image || !rom_install(image->bytes)) return CONSOLE_TYPE_NONE;
    current_game = &game_record;
    return detect_cartridge(*image);
}

} // namespace

ConsoleType rom_detect_disc(ByteView head) {
    if (text_starts_with_nocase(text_of(head), DISC_SIGNATURE)) return CONSOLE_TYPE_SEGACD_ISO;
    if (text_starts_with_nocase(text_at(head, RAW_SECTOR_HEADER_SIZE), DISC_SIGNATURE))
        return CONSOLE_TYPE_SEGACD_RAW;
    return CONSOLE_TYPE_NONE;
}

ConsoleType rom_detect_and_load(const Path& path, const ArchivePlugin* plugin) {
    if (!plugin) plugin = find_plugin(path);
    if (plugin) return install_cartridge(read_with_plugin(path, *plugin));
    if (path_has_extension(path, ".zip") || path_has_extension(path, ".zsg"))
        return install_cartridge(read_zip(path));

    const Bytes head = file_read(path, MIN_FILE_SIZE).value_or(Bytes());
    if (head.size() < MIN_FILE_SIZE) return CONSOLE_TYPE_NONE;
    const ConsoleType disc = rom_detect_disc(head);
    return disc != CONSOLE_TYPE_NONE ? disc : install_cartridge(read_plain(path, head));
}

bool rom_install(ByteView image) {
    if (image.empty() || image.size() > MD_ROM_BUFFER_SIZE) return false;
    std::fill_n(rom_buffer.begin(), std::max(buffer_used, rom_size), 0);
    std::ranges::copy(image, rom_buffer.begin());
    buffer_used = rom_size = uint32_t(image.size());
    return true;
}

bool rom_load_image(const Path& path) {
    const ConsoleType type = rom_detect_and_load(path, nullptr);
    if (type == CONSOLE_TYPE_NONE || console_type_is_disc(type)) return false;
    if (type & CONSOLE_TYPE_INTERLEAVED) rom_deinterleave_smd();
    return true;
}

void rom_deinterleave_smd() {
    constexpr uint32_t BLOCK_SIZE = 16 * 1024;
    constexpr uint32_t HALF = BLOCK_SIZE / 2;
    rom_size -= COPIER_HEADER_SIZE;

    std::array<uint8_t, BLOCK_SIZE> block;
    for (uint32_t start = 0; start + BLOCK_SIZE <= rom_size; start += BLOCK_SIZE) {
        std::copy_n(&rom_buffer[start + COPIER_HEADER_SIZE], BLOCK_SIZE, block.begin());
        for (uint32_t i = 0; i < HALF; i++) {
            rom_buffer[start + 2 * i] = block[HALF + i];
            rom_buffer[start + 2 * i + 1] = block[i];
        }
    }
}

void rom_drop_copier_header() {
    if (!(rom_size & COPIER_HEADER_SIZE)) return;
    rom_size -= COPIER_HEADER_SIZE;
    std::memmove(rom_buffer.data(), &rom_buffer[COPIER_HEADER_SIZE], rom_size);
}
