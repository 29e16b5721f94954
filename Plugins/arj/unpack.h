// ARJ's compression methods: LZ77, with Huffman-coded blocks (1 to 3) or with fixed codes (4).
#pragma once

#include "base/bytes.h"

// Each fills all of `output`. False when the data is no valid stream of that length.
bool arj_unpack_lzh(ByteView packed, std::span<uint8_t> output);
bool arj_unpack_fast(ByteView packed, std::span<uint8_t> output);
