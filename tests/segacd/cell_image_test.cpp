// The cell image's table, against the address lines that the view exchanges.
#include "segacd/cell_image.h"

#include <gtest/gtest.h>

TEST(cell_image, exchanges_the_column_and_line_bits) {
    // The ranges join without a gap and fill 0x10000 words.
    const struct {
        unsigned start, column_bits, line_bits;
    } bitmaps[] = {{0x0000, 6, 8}, {0x8000, 6, 7}, {0xC000, 6, 6}, {0xE000, 5, 6}, {0xF000, 5, 6}};

    scd_build_cell_image_table();
    for (const auto& [start, column_bits, line_bits] : bitmaps) {
        for (unsigned word = 0; word < 2u << (column_bits + line_bits); word++) {
            const unsigned line = word >> 1 & ((1u << line_bits) - 1);
            const unsigned column = word >> (1 + line_bits);
            ASSERT_EQ(scd_cell_image_table[start + word],
                      start | (line << column_bits | column) << 1 | (word & 1));
        }
    }
}
