// The CD add-on's block of a save state: the sub 68000 and the three memories, without the registers of the
// other chips. It follows the Genesis's block, and is imported after it.
#pragma once

#include "base/bytes.h"

constexpr size_t CD_STATE_BLOCK_SIZE = 0xE0000;

// Both take a block of that size. This one expects it zeroed.
void state_export_cd(std::span<uint8_t> block);

// Any contents are safe.
void state_import_cd(ByteView block);
