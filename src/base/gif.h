// GIF encoding, for the program's screenshots and the screenshot plug-in's.
#pragma once

#include "base/bytes.h"

#include <optional>

// `palette` holds red, green and blue of up to 256 colours, and `pixels` one index for each pixel, the top
// row first. Nothing when the encoder fails.
std::optional<Bytes> gif_encode(int width, int height, ByteView palette, ByteView pixels);
