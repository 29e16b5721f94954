// The ARJ container: a main header, then a header and packed data for each entry.
#include "arj/reader.h"

#include "arj/unpack.h"
#include "base/text.h"

#include <zlib.h>

#include <algorithm>

namespace {

// A header is an id, a size, a basic header of that size, its CRC, and extended headers.
constexpr uint16_t HEADER_ID = 0xEA60;
constexpr size_t HEADER_START_SIZE = 4, MAX_BASIC_SIZE = 2600, CRC_SIZE = 4;
constexpr size_t SEARCH_LIMIT = 25000;

enum BasicHeaderOffset : size_t {
    NAME_OFFSET = 0,
    ARCHIVER_VERSION = 1,
    MINIMUM_VERSION = 2,
    FLAGS = 4,
    METHOD = 5,
    FILE_TYPE = 6,
    COMPRESSED_SIZE = 12,
    ORIGINAL_SIZE = 16,
    ORIGINAL_CRC = 20,
    FIXED_FIELDS_END = 30,
};

constexpr uint8_t FLAG_ENCRYPTED = 0x01, FLAG_SLASHES = 0x10;
constexpr uint8_t METHOD_STORED = 0, METHOD_FASTEST = 4;
constexpr uint8_t FILE_TYPE_TEXT = 1;
constexpr uint8_t NEWEST_VERSION = 3;
constexpr size_t MAX_NAME_LENGTH = 511;

uint32_t crc_of(ByteView bytes) {
    return crc32_z(0, bytes.data(), bytes.size());
}

// Fewer bytes where the file ends.
Bytes read_at(std::FILE* file, long offset, size_t size) {
    const long end = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : 0;
    if (offset >= end || std::fseek(file, offset, SEEK_SET) != 0) return {};
    Bytes bytes(std::min(size, size_t(end - offset)));
    if (!bytes.empty()) bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

// The basic header of the header that `bytes` begin with, if it is whole and its CRC is right.
std::optional<ByteView> basic_header(ByteView bytes) {
    if (bytes.size() < HEADER_START_SIZE || load_le16(&bytes[0]) != HEADER_ID) return std::nullopt;
    const size_t size = load_le16(&bytes[2]);
    if (size > MAX_BASIC_SIZE || bytes.size() < HEADER_START_SIZE + size + CRC_SIZE) return std::nullopt;
    const ByteView basic = bytes.subspan(HEADER_START_SIZE, size);
    if (crc_of(basic) != load_le32(&bytes[HEADER_START_SIZE + size])) return std::nullopt;
    return basic;
}

std::optional<long> arj_locate_main_header(std::FILE* file) {
    const Bytes start = read_at(file, 0, SEARCH_LIMIT + HEADER_START_SIZE + MAX_BASIC_SIZE + CRC_SIZE);
    for (size_t offset = 0; offset < std::min(start.size(), SEARCH_LIMIT); offset++) {
        // An empty header ends an archive. Its CRC of 0 would make one of any cartridge that has these bytes.
        const auto basic = basic_header(ByteView(start).subspan(offset));
        if (basic && !basic->empty()) return offset;
    }
    return std::nullopt;
}

long skip_extended_headers(std::FILE* file, long offset) {
    for (;;) {
        const Bytes size = read_at(file, offset, 2);
        offset += 2;
        if (size.size() < 2 || load_le16(size.data()) == 0) return offset;
        offset += load_le16(size.data()) + CRC_SIZE;
    }
}

// The name and the comment must both end inside the header.
std::optional<std::string> name_in(ByteView basic) {
    if (basic.size() < FIXED_FIELDS_END || basic[NAME_OFFSET] >= basic.size()) return std::nullopt;
    const std::string_view texts = text_of(basic.subspan(basic[NAME_OFFSET]));
    if (std::ranges::count(texts, '\0') < 2) return std::nullopt;
    std::string name(texts.substr(0, std::min(texts.find('\0'), MAX_NAME_LENGTH)));
    if (basic[FLAGS] & FLAG_SLASHES) std::ranges::replace(name, '/', '\\');
    return name;
}

// Nothing, and no error, at the archive's end and for a header with the wrong CRC.
std::optional<ArjHeader> arj_load_header(std::FILE* file, long offset, std::string& error) {
    const Bytes bytes = read_at(file, offset, HEADER_START_SIZE + MAX_BASIC_SIZE + CRC_SIZE);
    if (bytes.size() < HEADER_START_SIZE) return std::nullopt;
    if (load_le16(&bytes[0]) != HEADER_ID || load_le16(&bytes[2]) > MAX_BASIC_SIZE) error = "Bad header";
    const ByteView basic = basic_header(bytes).value_or(ByteView());
    if (basic.empty()) return std::nullopt;

    const auto name = name_in(basic);
    if (!name) {
        error = "Bad header";
        return std::nullopt;
    }
    const uint32_t compressed_size = load_le32(&basic[COMPRESSED_SIZE]);
    const uint32_t original_size = load_le32(&basic[ORIGINAL_SIZE]);
    if (compressed_size > INT32_MAX || original_size > INT32_MAX) {
        error = "Header CRC error!";
        return std::nullopt;
    }
    return ArjHeader{
        .archiver_version = basic[ARCHIVER_VERSION],
        .minimum_version = basic[MINIMUM_VERSION],
        .flags = basic[FLAGS],
        .method = basic[METHOD],
        .file_type = basic[FILE_TYPE],
        .compressed_size = compressed_size,
        .original_size = original_size,
        .original_crc = load_le32(&basic[ORIGINAL_CRC]),
        .name = *name,
        .data_offset = skip_extended_headers(file, offset + HEADER_START_SIZE + basic.size() + CRC_SIZE),
    };
}

// This and the next return their error, or an empty text.
std::string arj_check_supported(const ArjHeader& entry) {
    if (entry.minimum_version > NEWEST_VERSION)
        return text_printf("Unsupported version: %d, ", entry.minimum_version);
    if (entry.flags & FLAG_ENCRYPTED) return "File is password encrypted, ";
    if (entry.method > METHOD_FASTEST || (entry.method == METHOD_FASTEST && entry.archiver_version == 1))
        return text_printf("Unsupported method: %d, ", entry.method);
    if (entry.file_type > FILE_TYPE_TEXT) return text_printf("Unsupported file type: %d, ", entry.file_type);
    return {};
}

// Where the decoded chunks go. Each byte takes one of the buffer's, but only a chunk that fits whole counts:
// an entry that is too large gives the chunks before the first that does not fit.
struct Delivery {
    std::span<uint8_t> buffer;
    size_t used = 0;
    size_t delivered = 0;
    bool overflowed = false;
    uint32_t crc = 0;

    void operator()(ByteView chunk) {
        crc = crc32_z(crc, chunk.data(), chunk.size());
        const size_t taken = std::min(chunk.size(), buffer.size() - used);
        std::copy_n(chunk.begin(), taken, buffer.begin() + used);
        used += taken;
        if (taken == chunk.size())
            delivered += taken;
        else
            overflowed = true;
    }
};

struct Decoded {
    size_t delivered;
    std::string error; // Empty when the entry was whole and right.
};

Decoded decode(std::FILE* file, const ArjHeader& entry, std::span<uint8_t> buffer) {
    if (std::string error = arj_check_supported(entry); !error.empty()) return {0, error};
    const Bytes packed = read_at(file, entry.data_offset, entry.compressed_size);
    if (packed.size() < entry.compressed_size) return {0, "Can't read file or unexpected end of file"};

    Delivery delivery{buffer};
    if (entry.method == METHOD_STORED) {
        if (packed.size() != entry.original_size) return {0, "Bad file data"};
        // Stored bytes are handed on one at a time, so each that fits counts.
        const size_t fitting = std::min(packed.size(), buffer.size());
        delivery(ByteView(packed).first(fitting));
        delivery(ByteView(packed).subspan(fitting));
    } else {
        const auto unpack = entry.method == METHOD_FASTEST ? arj_unpack_fast : arj_unpack_lzh;
        if (!unpack(packed, entry.original_size, std::ref(delivery))) return {0, "Bad file data"};
    }
    if (delivery.overflowed) return {delivery.delivered, "Can't uncompress file. Buffer too small"};
    if (delivery.crc != entry.original_crc) return {delivery.delivered, "CRC error!\n"};
    return {delivery.delivered, ""};
}

} // namespace

bool arj_sniff_file(const Path& path) {
    const File file = file_open(path, "rb");
    return file && arj_locate_main_header(file.get());
}

std::optional<ArjReader> arj_reader_open(const Path& path, const ArjReporter& report) {
    File file = file_open(path, "rb");
    if (!file) return std::nullopt;
    const auto offset = arj_locate_main_header(file.get());
    if (!offset) {
        report(path.string() + " is not an ARJ archive");
        return std::nullopt;
    }
    std::string error;
    const auto main_header = arj_load_header(file.get(), *offset, error);
    if (!main_header) {
        report("Invalid comment header");
        return std::nullopt;
    }
    return ArjReader{std::move(file), report, main_header->data_offset};
}

bool arj_read_entry(ArjReader& reader) {
    std::string error;
    reader.entry = arj_load_header(reader.file.get(), reader.next_header, error);
    if (!error.empty()) reader.report(error);
    if (reader.entry) reader.next_header = reader.entry->data_offset + reader.entry->compressed_size;
    return reader.entry.has_value();
}

size_t arj_decode_entry(ArjReader& reader, std::span<uint8_t> buffer) {
    if (!reader.entry && !arj_read_entry(reader)) return 0;
    const Decoded decoded = decode(reader.file.get(), *reader.entry, buffer);
    if (!decoded.error.empty()) reader.report(decoded.error);
    return decoded.delivered;
}
