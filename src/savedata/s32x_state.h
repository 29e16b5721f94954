// The 32X's block of a save state: both SH-2s, the add-on's registers, its palette and its memories.
// It follows the Genesis's block, and is imported after it.
#pragma once

#include "base/bytes.h"

constexpr size_t S32X_STATE_BLOCK_SIZE = 0x82A00;

// Both take a block of that size. This one expects it zeroed.
void state_export_32x(std::span<uint8_t> block);

// Any contents are safe.
void state_import_32x(ByteView block);
