// ARJ's compression methods: LZ77, with Huffman-coded blocks (1 to 3) or with fixed codes (4).
#pragma once

#include "base/bytes.h"

#include <functional>

// The bytes come out through a sliding window of 26,624 bytes: each time it is full, and at the end what
// is left of it.
using ArjEmit = std::function<void(ByteView chunk)>;

// Each unpacks `size` bytes. False when the data is no valid stream of that length.
bool arj_unpack_lzh(ByteView packed, size_t size, const ArjEmit& emit);
bool arj_unpack_fast(ByteView packed, size_t size, const ArjEmit& emit);
