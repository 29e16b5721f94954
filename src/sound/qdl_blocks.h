// The DAC blocks of a QDL log. Games play the same few samples over and over, though never with quite the
// same timing, so blocks count as one when they are nearly alike.
#pragma once

#include "base/bytes.h"

// An unbroken stream of DAC values.
struct QdlBlock {
    Bytes written;      // As the game wrote them. Blocks are compared by these.
    Bytes line_samples; // As each scanline heard them. These go into the file.
};

// Keeps the longest of each group of like blocks, and returns every old block's new number. `precision` goes
// from 0 to QDL_MAX_DAC_PRECISION, and no block is without written values.
std::vector<size_t> qdl_merge_blocks(std::vector<QdlBlock>& blocks, int precision);
