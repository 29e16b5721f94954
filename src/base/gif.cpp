// GIF encoding into memory, through giflib.
#include "base/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>

namespace {

// Collects giflib's output in a byte vector instead of a file. The encoder hands each run of bytes
// to a callback, which finds the vector through the user pointer, so the vector must outlive the
// encoder.
int append_to_file(GifFileType* gif, const GifByteType* bytes, int count) {
    Bytes& file = *static_cast<Bytes*>(gif->UserData);
    file.insert(file.end(), bytes, bytes + count);
    return count;
}

bool put_picture(GifFileType* gif, int width, int height, ByteView palette, ByteView pixels) {
    std::array<GifColorType, 256> colors{};
    const size_t count = std::min(palette.size() / 3, colors.size());
    for (size_t i = 0; i < count; i++)
        colors[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    // A GIF colour table holds a power of two: 5 colours need 3 bits and so 8 entries, the last
    // three black.
    const int bits = GifBitSize(int(count));
    const ColorMapObject map = {1 << bits, bits, false, colors.data()};

    // The encoder changes the pixels that it is given.
    Bytes indices(pixels.begin(), pixels.end());
    return EGifPutScreenDesc(gif, width, height, bits, 0, &map) == GIF_OK &&
           EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK &&
           EGifPutLine(gif, indices.data(), int(indices.size())) == GIF_OK;
}

} // namespace

std::optional<Bytes> gif_encode(int width, int height, ByteView palette, ByteView pixels) {
    Bytes file;
    GifFileType* gif = EGifOpen(&file, append_to_file, nullptr);
    if (!gif) return std::nullopt;
    const bool written = put_picture(gif, width, height, palette, pixels);
    // Closing comes first in the test, so that it happens even after a failed write. It also
    // writes the GIF's trailer.
    if (EGifCloseFile(gif, nullptr) != GIF_OK || !written) return std::nullopt;
    return file;
}
