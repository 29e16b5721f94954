// The 32X's block of a save state: both SH-2s, the add-on's registers, its palette and its memories.
// It follows the Genesis's block, and is imported after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

constexpr size_t S32X_STATE_BLOCK_SIZE = 0x82A00;

// The block must be zeroed beforehand.
void state_export_32x(std::span<uint8_t, S32X_STATE_BLOCK_SIZE> block);

// Any contents are safe.
void state_import_32x(std::span<const uint8_t, S32X_STATE_BLOCK_SIZE> block);
