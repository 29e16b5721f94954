// The graphics unit against the same pictures turned and scaled as plain arrays.
#include "segacd/graphics.h"

#include "machine/bus.h"
#include "segacd/memory.h"
#include "segacd/sub_bus.h"
#include "support/cd.h"
#include "support/console.h"
#include "support/folders.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include <gtest/gtest.h>

namespace {

using Square = std::vector<Bytes>; // Rows of pixels.

// The last three are byte offsets into word RAM. The unit's registers take them divided by four,
// so each has to stay a multiple of four.
constexpr uint32_t WORD_RAM = 0x80000, TRACES = 0x8000, IMAGE = 0x10000, MAP = 0x20000;
// The image covers columns 5 to 49 and rows 3 to 23 of an area 64 pixels wide and 32 high. The
// margin this leaves on all four sides shows any pixel drawn outside the image.
constexpr int WIDTH = 45, HEIGHT = 21, CELL_ROWS = 4, LEFT = 5, TOP = 3;

// Anticlockwise.
Square quarter_turn(const Square& square) {
    // The copy only provides the size, since each pixel is overwritten below. Turning in place
    // would read pixels that had already been replaced.
    Square turned = square;
    for (size_t y = 0; y < square.size(); y++)
        for (size_t x = 0; x < square.size(); x++)
            turned[square.size() - 1 - x][y] = square[y][x];
    return turned;
}

// In a picture that is stored as columns of cells.
int pixel_at(ByteView memory, uint32_t start, int height, int x, int y) {
    // A column of cells is 8 pixels wide, so one of its rows takes 4 bytes and the whole column
    // takes height * 4. With a height of 32, pixel (13, 2) is in byte 128 + 8 + 2 = 138, and being
    // odd it is the low half. The XOR turns a console byte address into an index into the host's
    // storage.
    return memory[(start + x / 8 * height * 4 + y * 4 + x % 8 / 2) ^ HOST_BYTE_XOR] >> (x % 2 ? 0 : 4) & 15;
}

Square stamp_of(ByteView memory, uint16_t entry, int size) {
    Square stamp(size, Bytes(size));
    // Stamp number 0 is skipped and stays blank, whatever memory holds there. Numbers count in
    // units of 128 bytes, the size of a 16-pixel stamp, for the 32-pixel ones too.
    for (int n = 0; n < size * size && entry % 0x800; n++)
        stamp[n / size][n % size] = uint8_t(pixel_at(memory, entry % 0x800 * 128, size, n % size, n / size));
    // The turns have to come before the mirroring, because a quarter turn and a flip in the other
    // order give a different picture.
    for (int turn = 0; turn < (entry >> 13 & 3); turn++)
        stamp = quarter_turn(stamp);
    for (Bytes& row : stamp)
        if (entry & 0x8000) std::ranges::reverse(row);
    return stamp;
}

void start_unit(uint16_t shape, uint16_t width, uint16_t lines, uint16_t image = IMAGE / 4,
                uint16_t traces = TRACES / 4) {
    // These are consecutive words from 0xFF8058 on. The traces register must stay last, since
    // writing it starts the job with whatever the others hold by then.
    const uint16_t registers[] = {shape,           MAP / 4, CELL_ROWS - 1, image,
                                  TOP << 3 | LEFT, width,   lines,         traces};
    for (uint32_t n = 0; n < std::size(registers); n++)
        scd_sub_write_word(0xFF8058 + 2 * n, registers[n]);
}

// Returns the scanlines that it takes.
int finish_drawing() {
    int lines = 0;
    // The busy bit is read before each step, so a job that is already over counts as 0 scanlines.
    for (; scd_sub_read_word(0xFF8058) & 0x8000; lines++)
        scdgfx_step();
    return lines;
}

void fill_word_ram(std::mt19937& random) {
    // Combining two random numbers leaves each bit set one time in four, so about a third of the
    // pixels are 0. The priority modes need such pixels in both the stamps and the old image.
    for (uint32_t offset = 0; offset < MAP; offset += 2)
        store_host16(&scd_word_ram[offset], uint16_t(random() & random()));
    // The mask leaves the stamp numbers 0, 4, 8 up to 28, which suit both stamp sizes and lie
    // below 0x1000, clear of the traces. The three turn and flip bits vary, and so do bits 11 and
    // 12, which stamp_of ignores.
    for (uint32_t offset = MAP; offset < SCD_WORD_RAM_SIZE; offset += 2)
        store_host16(&scd_word_ram[offset], random() & 0xF81C);
}

// A view across the map's corner, turned and scaled: where a pixel of the image lies in the map, in 2048ths.
struct View {
    int dx, dy;

    int x(int column, int line) const { return 5 * 2048 - line * dy / 256 * 256 + column * dx; }
    int y(int column, int line) const { return -9 * 2048 + line * dx / 256 * 256 + column * dy; }
};

int expected_pixel(ByteView memory, int shape, int x, int y) {
    // Bit 1 selects 32-pixel stamps and bit 2 the map of 4096 pixels a side. Bit 0, tested next,
    // makes the map repeat instead of being blank outside.
    const int size = shape & 2 ? 32 : 16, map = shape & 4 ? 4096 : 256;
    if (!(shape & 1) && (x < 0 || y < 0 || x >= map || y >= map)) return 0;
    // Adding the map size once is enough: x falls at most 20 lines of 7.1 pixels below its start,
    // and y never goes below -9.
    x = (x + map) % map;
    y = (y + map) % map;
    const uint16_t entry = load_host16(&memory[MAP + 2 * (y / size * (map / size) + x / size)]);
    // Stamps are kept across calls by entry and size but not by memory, so every caller has to
    // pass the same contents.
    static std::map<std::pair<int, int>, Square> stamps;
    Square& stamp = stamps[{entry, size}];
    if (stamp.empty()) stamp = stamp_of(memory, entry, size);
    return stamp[y % size][x % size];
}

TEST(CdGraphics, EveryVariantTurnsAndScalesItsMap) {
    start_idle_cd();
    std::mt19937 random;
    fill_word_ram(random);
    const auto before = scd_word_ram;
    for (int variant = 0; variant < 32; variant++) {
        // The low three bits are the shape and the next two the priority, which is thus 0, 8, 16
        // or 24.
        const int shape = variant % 8, priority = variant - shape;
        const double angle = 0.1 + variant * 0.04, scale = 2048 * (0.7 + variant % 5 * 1.6);
        const View view{int(scale * std::cos(angle)), int(scale * std::sin(angle))};
        // The previous variant left its image behind, and the priority modes depend on the old
        // pixels.
        scd_word_ram = before;
        // Each line's trace is four words: the start in x and y, then the step in x and y.
        for (int n = 0; n < 4 * HEIGHT; n++) {
            const int trace[] = {view.x(0, n / 4) / 256, view.y(0, n / 4) / 256, view.dx, view.dy};
            scd_sub_write_word(WORD_RAM + TRACES + 2 * n, uint16_t(trace[n % 4]));
        }
        scd_sub_write_byte(0xFF8003, uint8_t(priority));
        start_unit(uint16_t(shape), WIDTH, HEIGHT);
        finish_drawing();

        // The whole area is compared, so pixels around the image must still be as they were
        // before.
        for (int n = 0; n < 64 * 8 * CELL_ROWS; n++) {
            const int x = n % 64, y = n / 64, column = x - LEFT, line = y - TOP;
            int pixel = pixel_at(before, IMAGE, 8 * CELL_ROWS, x, y);
            if (column >= 0 && column < WIDTH && line >= 0 && line < HEIGHT) {
                // The shift rounds down, so a position just left of the map becomes -1 and not 0,
                // which would count as inside.
                const int drawn =
                    expected_pixel(before, shape, view.x(column, line) >> 11, view.y(column, line) >> 11);
                // Priority 8 draws only where the old pixel is 0, and 16 only where the new one is
                // not. With 0 and 24 the new pixel always replaces the old.
                if (priority == 8 ? pixel == 0 : priority != 16 || drawn != 0) pixel = drawn;
            }
            ASSERT_EQ(pixel_at(scd_word_ram, IMAGE, 8 * CELL_ROWS, x, y), pixel)
                << "variant " << variant << " at " << x << ", " << y;
        }
    }
}

// The first share is drawn at the start, and the end is told in the scanline after the last line.
TEST(CdGraphics, TakesLongerForWiderImagesAndThenInterrupts) {
    start_idle_cd();
    scd_sub_write_byte(0xFF8033, 1 << 1);
    // At a width of 160 a line takes one scanline, at 256 it takes 1.6, and narrow lines share
    // one. A job without lines takes no step but still interrupts.
    for (const auto& [width, lines, scanlines] :
         {std::tuple{0, 21, 4}, {160, 100, 100}, {256, 100, 160}, {511, 129, 256}, {64, 0, 0}, {0, 2, 1}}) {
        start_unit(0, uint16_t(width), uint16_t(lines));
        EXPECT_EQ(finish_drawing(), scanlines) << width;
        EXPECT_EQ(take_sub_interrupts(), 1 << 1);
    }

    start_unit(0, 160, 100);
    // Writing the low byte of the shape leaves the job running, while the word write after it
    // stops the job.
    scd_sub_write_byte(0xFF8059, 0);
    EXPECT_TRUE(scdgfx_busy());
    scd_sub_write_word(0xFF8058, 0);
    EXPECT_FALSE(scdgfx_busy());
    // The lines register counts down. The starting write drew one line of the 100, and no step
    // followed.
    EXPECT_EQ(scd_sub_read_word(0xFF8064), 99);

    scd_sub_write_byte(0xFF8003, 4);
    start_unit(0, 160, 100);
    EXPECT_FALSE(scdgfx_busy()) << "it works on the 2M layout only";
}

TEST(CdGraphics, EvenATinyJobIsBusyAfterTheWriteThatStartsIt) {
    start_idle_cd();
    scd_sub_write_byte(0xFF8033, 1 << 1);
    // Two narrow lines fit into the first share, yet the end is reported only by the next step.
    start_unit(0, 0, 2);
    EXPECT_TRUE(scdgfx_busy());
    EXPECT_EQ(take_sub_interrupts(), 0);
    scdgfx_step();
    EXPECT_FALSE(scdgfx_busy());
    EXPECT_EQ(take_sub_interrupts(), 1 << 1);
}

// The program of roms/cd/tests/graphics_end.s, on the sub 68000.
TEST(CdGraphics, AProgramFindsItsJobStillRunningAfterStartingIt) {
    start_idle_cd();
    const Bytes program = read_bytes(built_rom("tests/cd_graphics_end.bin"));
    // The program goes to address 0 of the sub 68000, so its first words serve as the reset
    // vectors.
    for (uint32_t n = 0; n < program.size(); n += 2)
        scd_sub_write_word(n, load_be16(&program[n]));
    md_bus_write_byte(0xA12001, 1);
    run_frames(1);
    EXPECT_EQ(scd_sub_read_word(0x1000), 0x8000) << "busy";
    EXPECT_EQ(scd_sub_read_word(0x1002), 0) << "interrupts at once";
    EXPECT_EQ(scd_sub_read_word(0x1004), 1) << "interrupts in the end";
}

TEST(CdGraphics, WrapsAtTheEndOfWordRam) {
    start_idle_cd();
    scd_word_ram.fill(0x77); // Every entry names a stamp near the end.
    // These bytes are cleared so that drawing which wraps to the start can be told from the fill.
    std::fill_n(scd_word_ram.begin(), 0x100, 0);
    // The image starts at 0x3FFE0 and the first trace at 0x3FFF8, so the second trace is already
    // past the end. A column of cells is 0x80 bytes, which puts row 8 of the second column at
    // 0x40080, or 0x80 after wrapping.
    start_unit(3, 511, 255, 0xFFF8, 0xFFFE);
    finish_drawing();
    EXPECT_EQ(scd_word_ram[0x80], 0x77);
}

} // namespace
