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
    const GzipEncoder encoder = gzip_encoder(level);
    if (!encoder) return std::nullopt;
    return gzip_encode(encoder, bytes, true);
}

void GzipEncoderCloser::operator()(z_stream_s* stream) const {
    deflateEnd(stream);
    delete stream;
}

GzipEncoder gzip_encoder(int level) {
    constexpr int GZIP_WRAPPER = 16;
    constexpr int USUAL_MEMORY_LEVEL = 8;
    auto stream = std::make_unique<z_stream>();
    if (deflateInit2(stream.get(), level, Z_DEFLATED, MAX_WBITS + GZIP_WRAPPER, USUAL_MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
    return GzipEncoder(stream.release());
}

// A synchronising flush aligns the stream to a byte and leaves nothing inside the encoder. Once it has
// room to spare, the encoder has given out all that it holds.
std::optional<Bytes> gzip_encode(const GzipEncoder& encoder, ByteView bytes, bool last) {
    z_stream& stream = *encoder;
    stream.next_in = bytes.data();
    stream.avail_in = uInt(bytes.size());
    Bytes packed;
    std::array<uint8_t, 64 * 1024> chunk;
    for (;;) {
        stream.next_out = chunk.data();
        stream.avail_out = uInt(chunk.size());
        const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        packed.insert(packed.end(), chunk.begin(), chunk.end() - stream.avail_out);
        if (status == Z_STREAM_END) return packed;
        if (status != Z_OK && status != Z_BUF_ERROR) return std::nullopt;
        if (!last && stream.avail_out > 0) return packed;
    }
}
