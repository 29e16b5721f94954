// The cell image's table. A bank holds five bitmaps of falling size, and the view runs down each of their
// columns, which are one cell wide, before it goes on to the next.
#include "segacd/cell_image.h"

std::array<uint16_t, 0x10000> scd_cell_image_table;

void scd_build_cell_image_table() {
    constexpr int CELL_WORDS = 2; // Eight pixels of a line.
    constexpr struct { int columns, lines; } BITMAPS[] = {{64, 256}, {64, 128}, {64, 64}, {32, 64}, {32, 64}};

    int next = 0;
    for (const auto& [columns, lines] : BITMAPS) {
        const int start = next;
        for (int column = 0; column < columns; column++)
            for (int line = 0; line < lines; line++)
                for (int word = 0; word < CELL_WORDS; word++)
                    scd_cell_image_table[next++] =
                        uint16_t(start + (line * columns + column) * CELL_WORDS + word);
    }
}
