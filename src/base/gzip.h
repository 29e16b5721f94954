// Files that may or may not be gzip-compressed. Reading takes either kind alike, and ignores whatever
// follows a compressed stream.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"

#include <memory>
#include <optional>

struct gzFile_s;
struct GzipCloser {
    void operator()(gzFile_s* file) const;
};
using GzipFile = std::unique_ptr<gzFile_s, GzipCloser>;

// For reading. Null when the file cannot be opened.
GzipFile gzip_open(const Path& path);

// False unless all of `bytes` could be filled.
bool gzip_read(const GzipFile& file, std::span<uint8_t> bytes);

// The whole file, or a little more than `limit` bytes of a longer one. Nothing when it cannot be read, or
// when its stream is damaged or cut short.
std::optional<Bytes> gzip_read_file(const Path& path, size_t limit);

// One gzip stream, at a level from 1 to 9. Nothing when memory runs out.
std::optional<Bytes> gzip_compress(ByteView bytes, int level);
