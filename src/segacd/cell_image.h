// The cell image: the view in which the main 68000 and DMA find a bitmap in word RAM cut into the video
// chip's cells, column by column.
#pragma once

#include <array>
#include <cstdint>

// For each word of the view, the word of the 1M bank that it shows.
extern std::array<uint16_t, 0x10000> scd_cell_image_table;

void scd_build_cell_image_table();
