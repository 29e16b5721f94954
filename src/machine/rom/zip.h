// A reader of zip archives that lie in one file and whose members are stored or deflated. It trusts none of
// the archive's numbers, and delivers a member only whole and with the right CRC.
#pragma once

#include "base/files.h"

#include <string>

// What the central directory says of a member.
struct ZipMemberInfo {
    std::string name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t compressed_size = 0;
    uint32_t size = 0;
    uint32_t header_offset = 0;
};

struct ZipArchive {
    File file;
    uint64_t start = 0; // Of the archive in the file, which may have something else in front of it.
    std::vector<ZipMemberInfo> members; // Up to the first damaged entry of the directory.
};

std::optional<ZipArchive> zip_open(const Path& path);

// Nothing for a member that is damaged or longer than `limit`.
std::optional<Bytes> zip_read_member(ZipArchive& archive, const ZipMemberInfo& member, size_t limit);
