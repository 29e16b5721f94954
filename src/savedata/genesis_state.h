// The Genesis's block of a save state: both processors, the video and sound chips and their memories. It is
// written in version 5, and read in every older one too.
#pragma once

#include "base/bytes.h"

constexpr size_t GENESIS_STATE_SIZE = 140408;
constexpr size_t GENESIS_OLD_STATE_SIZE = 152912; // Versions 2 and 3 go on after the video memory.

// Takes a zeroed block of the first size. A running DMA is brought to its end first.
void state_export_genesis(std::span<uint8_t> block);

// Takes a block of at least the second size, or one that an add-on's follows.
void state_import_genesis(ByteView block);
