// The zip reader. An archive is read from its end: the end record leads to the central directory, whose
// entries lead to the members' local headers, after which their data lie.
#include "machine/rom/zip.h"

#include <algorithm>

#include <zlib.h>

namespace {

// Lists the members of a zip archive and unpacks one at a time into memory. zip_open finds the end
// record, works out from it where the archive begins in the file, and walks the directory into a
// list of ZipMemberInfo. zip_read_member then takes one of these, checks it against the member's
// local header, unpacks the data and compares the CRC. The helpers share the file's position: most
// read where the one before left off, so their order matters.
constexpr uint32_t END_SIGNATURE = 0x06054B50;
// Byte offsets of the record's fields, which are little-endian. END_SIZE is the length without the
// comment.
constexpr size_t END_DISK = 4;
constexpr size_t END_DIRECTORY_DISK = 6;
constexpr size_t END_DISK_ENTRIES = 8;
constexpr size_t END_ENTRIES = 10;
constexpr size_t END_DIRECTORY_SIZE = 12;
constexpr size_t END_DIRECTORY_OFFSET = 16;
constexpr size_t END_SIZE = 22;
constexpr size_t MAX_COMMENT_LENGTH = 0xFFFF;

constexpr uint32_t ENTRY_SIGNATURE = 0x02014B50;
constexpr size_t ENTRY_METHOD = 10;
constexpr size_t ENTRY_CRC = 16;
constexpr size_t ENTRY_COMPRESSED_SIZE = 20;
constexpr size_t ENTRY_PLAIN_SIZE = 24;
constexpr size_t ENTRY_NAME_LENGTH = 28;
constexpr size_t ENTRY_EXTRA_LENGTH = 30;
constexpr size_t ENTRY_COMMENT_LENGTH = 32;
constexpr size_t ENTRY_HEADER_OFFSET = 42;
constexpr size_t ENTRY_SIZE = 46;

constexpr uint32_t LOCAL_SIGNATURE = 0x04034B50;
constexpr size_t LOCAL_FLAGS = 6;
constexpr size_t LOCAL_METHOD = 8;
constexpr size_t LOCAL_CRC = 14;
constexpr size_t LOCAL_COMPRESSED_SIZE = 18;
constexpr size_t LOCAL_PLAIN_SIZE = 22;
constexpr size_t LOCAL_NAME_LENGTH = 26;
constexpr size_t LOCAL_EXTRA_LENGTH = 28;
constexpr size_t LOCAL_SIZE = 30;

// The archive was written to a pipe, so the local header lacks the CRC and the sizes.
constexpr uint16_t FLAG_DATA_DESCRIPTOR = 0x0008;

constexpr uint16_t METHOD_STORED = 0;
constexpr uint16_t METHOD_DEFLATED = 8;

bool seek(std::FILE* file, uint64_t position) {
    return std::fseek(file, long(position), SEEK_SET) == 0;
}

// A short read counts as a failure. Nothing to read is a success, as for an entry without a name.
bool read_all(std::FILE* file, std::span<uint8_t> bytes) {
    return bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

struct ZipDirectory {
    uint64_t archive_start;
    uint32_t offset;
    uint16_t entries;
};

// The directory ends where the end record begins, so the gap between the end it claims and the
// record's real position is what lies in front of the archive. With an offset of 1000, a size of
// 200 and the record at 1712, the archive starts at 512.
std::optional<ZipDirectory> parse_end_record(const uint8_t* record, uint64_t position) {
    const uint32_t offset = load_le32(record + END_DIRECTORY_OFFSET);
    const uint64_t directory_end = uint64_t(offset) + load_le32(record + END_DIRECTORY_SIZE);
    const uint16_t entries = load_le16(record + END_ENTRIES);
    const bool one_disk = load_le16(record + END_DISK) == 0 && load_le16(record + END_DIRECTORY_DISK) == 0 &&
                          load_le16(record + END_DISK_ENTRIES) == entries;
    // A directory that claims to end past the record would make the subtraction below wrap round.
    if (!one_disk || position < directory_end) return std::nullopt;
    return ZipDirectory{position - directory_end, offset, entries};
}

// Only the archive's comment may follow the end record.
std::optional<ZipDirectory> zip_find_end_record(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
    const long file_size = std::ftell(file);
    if (file_size < long(END_SIZE)) return std::nullopt;

    // The comment's length has 16 bits, so the record starts within the last 65557 bytes. Of a
    // file of 100000 bytes, the part from 34443 on is read.
    Bytes tail(std::min(size_t(file_size), END_SIZE + MAX_COMMENT_LENGTH));
    const uint64_t tail_start = file_size - tail.size();
    if (!seek(file, tail_start) || !read_all(file, tail)) return std::nullopt;

    // Goes backwards from the last place with room for a whole record. The test lowers the index
    // before the body uses it, hence the + 1, and the loop still reaches 0 with an unsigned index.
    for (size_t at = tail.size() - END_SIZE + 1; at-- > 0;)
        if (load_le32(&tail[at]) == END_SIGNATURE) return parse_end_record(&tail[at], tail_start + at);
    return std::nullopt;
}

// Reads the entry at the file's position, and leaves that at the next.
std::optional<ZipMemberInfo> zip_read_dir_entry(std::FILE* file) {
    std::array<uint8_t, ENTRY_SIZE> entry;
    if (!read_all(file, entry) || load_le32(entry.data()) != ENTRY_SIGNATURE) return std::nullopt;

    Bytes name(load_le16(&entry[ENTRY_NAME_LENGTH]));
    const long rest = load_le16(&entry[ENTRY_EXTRA_LENGTH]) + load_le16(&entry[ENTRY_COMMENT_LENGTH]);
    if (!read_all(file, name) || std::fseek(file, rest, SEEK_CUR) != 0) return std::nullopt;

    return ZipMemberInfo{
        .name = std::string(text_of(name)),
        .method = load_le16(&entry[ENTRY_METHOD]),
        .crc = load_le32(&entry[ENTRY_CRC]),
        .compressed_size = load_le32(&entry[ENTRY_COMPRESSED_SIZE]),
        .size = load_le32(&entry[ENTRY_PLAIN_SIZE]),
        .header_offset = load_le32(&entry[ENTRY_HEADER_OFFSET]),
    };
}

// Checks the header at the file's position against the directory, and leaves the position at the data.
bool zip_check_local_header(std::FILE* file, const ZipMemberInfo& member) {
    std::array<uint8_t, LOCAL_SIZE> header;
    if (!read_all(file, header) || load_le32(header.data()) != LOCAL_SIGNATURE) return false;
    if (load_le16(&header[LOCAL_METHOD]) != member.method) return false;
    if (load_le16(&header[LOCAL_NAME_LENGTH]) != member.name.size()) return false;

    const bool sums_agree = load_le32(&header[LOCAL_CRC]) == member.crc &&
                            load_le32(&header[LOCAL_COMPRESSED_SIZE]) == member.compressed_size &&
                            load_le32(&header[LOCAL_PLAIN_SIZE]) == member.size;
    // With the flag set, the directory's CRC and sizes are the ones that count.
    if (!sums_agree && !(load_le16(&header[LOCAL_FLAGS]) & FLAG_DATA_DESCRIPTOR)) return false;

    // The extra field may differ in length from the directory's, so the local length is used.
    return std::fseek(file, long(member.name.size()) + load_le16(&header[LOCAL_EXTRA_LENGTH]), SEEK_CUR) == 0;
}

// Fills `contents` from no more than `left` bytes of the file.
bool inflate_member(std::FILE* file, uint32_t left, Bytes& contents) {
    z_stream stream{};
    // Negative window bits mean bare deflate data, without zlib's header and checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_out = contents.data();
    stream.avail_out = uInt(contents.size());

    std::array<uint8_t, 4096> input;
    int status = Z_OK;
    while (status == Z_OK && stream.avail_out > 0) {
        // Once the input is used up nothing more comes in, and inflate then returns Z_BUF_ERROR,
        // which ends the loop.
        if (stream.avail_in == 0) {
            stream.next_in = input.data();
            stream.avail_in = uInt(std::fread(input.data(), 1, std::min<size_t>(left, input.size()), file));
            left -= stream.avail_in;
        }
        status = inflate(&stream, Z_SYNC_FLUSH);
    }
    inflateEnd(&stream);
    // A full buffer is enough, even if the stream's end has not been seen. The caller's CRC check
    // decides about the contents.
    return (status == Z_OK || status == Z_STREAM_END) && stream.avail_out == 0;
}

bool unpack_member(std::FILE* file, const ZipMemberInfo& member, Bytes& contents) {
    if (member.method == METHOD_STORED)
        return member.compressed_size >= member.size && read_all(file, contents);
    return member.method == METHOD_DEFLATED && inflate_member(file, member.compressed_size, contents);
}

} // namespace

std::optional<ZipArchive> zip_open(const Path& path) {
    File file = file_open(path, "rb");
    if (!file) return std::nullopt;
    const auto directory = zip_find_end_record(file.get());
    if (!directory || !seek(file.get(), directory->archive_start + directory->offset)) return std::nullopt;

    ZipArchive archive{std::move(file), directory->archive_start, {}};
    while (archive.members.size() < directory->entries) {
        auto member = zip_read_dir_entry(archive.file.get());
        if (!member) break;
        archive.members.push_back(std::move(*member));
    }
    return archive;
}

std::optional<Bytes> zip_read_member(ZipArchive& archive, const ZipMemberInfo& member, size_t limit) {
    std::FILE* file = archive.file.get();
    // The limit is tested before the buffer is allocated, as the size is only what the archive
    // claims.
    if (member.size > limit || !seek(file, archive.start + member.header_offset) ||
        !zip_check_local_header(file, member))
        return std::nullopt;

    Bytes contents(member.size);
    if (!unpack_member(file, member, contents) || crc32(0, contents.data(), member.size) != member.crc)
        return std::nullopt;
    return contents;
}
