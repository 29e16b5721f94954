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

// One gzip stream made piece by piece. Every piece but the last ends on a byte boundary with all of its
// input, so that the pieces so far inflate to the end of the last one before the stream is finished.
struct z_stream_s;
struct GzipEncoderCloser {
    void operator()(z_stream_s* stream) const;
};
using GzipEncoder = std::unique_ptr<z_stream_s, GzipEncoderCloser>;

// At a level from 1 to 9. Null when memory runs out.
GzipEncoder gzip_encoder(int level);

// The next piece of the stream; the last one finishes it, and it takes no more. Nothing when memory runs out.
std::optional<Bytes> gzip_encode(const GzipEncoder& encoder, ByteView bytes, bool last);
