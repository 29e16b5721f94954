// Reading and making gzip streams.
#include "base/gzip.h"

#include <array>

#define ZLIB_CONST
#include <zlib.h>

void GzipCloser::operator()(gzFile_s* file) const {
    gzclose(file);
}

GzipFile gzip_open(const Path& path) {
    return GzipFile(gzopen(path.c_str(), "rbe"));
}

bool gzip_read(const GzipFile& file, std::span<uint8_t> bytes) {
    return gzfread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

std::optional<Bytes> gzip_read_file(const Path& path, size_t limit) {
    const GzipFile file = gzip_open(path);
    if (!file) return std::nullopt;

    // A stream's checksum is tested only by a read that goes past its end.
    Bytes contents;
    std::array<uint8_t, 16 * 1024> chunk;
    int count = 0;
    while (contents.size() <= limit && (count = gzread(file.get(), chunk.data(), chunk.size())) > 0)
        contents.insert(contents.end(), chunk.begin(), chunk.begin() + count);

    int error = Z_OK;
    gzerror(file.get(), &error);
    if (error != Z_OK) return std::nullopt;
    return contents;
}

std::optional<Bytes> gzip_compress(ByteView bytes, int level) {
    constexpr int GZIP_WRAPPER = 16;
    constexpr int USUAL_MEMORY_LEVEL = 8;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, MAX_WBITS + GZIP_WRAPPER, USUAL_MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;

    Bytes packed(deflateBound(&stream, bytes.size()));
    stream.next_in = bytes.data();
    stream.avail_in = uInt(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = uInt(packed.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (!finished) return std::nullopt;
    return packed;
}
