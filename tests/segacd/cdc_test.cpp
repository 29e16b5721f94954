// The data controller as the sub 68000 programs it: its report of a sector, and its transfers.
#include "machine/bus.h"
#include "segacd/cdc.h"
#include "segacd/cdd.h"
#include "segacd/memory.h"
#include "segacd/pcm.h"
#include "segacd/sub_bus.h"
#include "support/cd.h"

#include <gtest/gtest.h>

namespace {

// Registers are given from `first` upwards: 0xFF8005 selects once, and the selection moves on by
// itself with each byte that passes through 0xFF8007.
void write_registers(uint8_t first, const Bytes& values) {
    scd_sub_write_byte(0xFF8005, first);
    for (const uint8_t value : values)
        scd_sub_write_byte(0xFF8007, value);
}

Bytes read_registers(uint8_t first, size_t count) {
    scd_sub_write_byte(0xFF8005, first);
    Bytes values(count);
    for (uint8_t& value : values)
        value = scd_sub_read_byte(0xFF8007);
    return values;
}

// Sector 12 has just been decoded, and is the first in the ring: its data lies at 2352 + 4.
struct Cdc : testing::Test {
    // The command itself takes the first of the seek's 20 steps. Of the steps here, 19 finish the
    // wait and the last decodes sector 12, so the drive pauses at sector 13.
    Cdc() {
        start_idle_cd(image);
        scd_sub_write_byte(0xFF8033, 1 << 5);
        write_registers(1, {0x62});
        write_registers(10, {0x86, 0x0C});
        ask_drive("30000212");
        for (int step = 0; step < 20; step++)
            cdd_step();
        ask_drive("6");
    }

    // The destination has to go before the address, as writing 0xFF8004 clears 0xFF800A. Registers
    // 2 to 5 take the size less one and the source, low bytes first, and the write to register 6
    // sets it off. Old interrupts are taken first, so that a later one can only be the transfer's.
    void start_transfer(uint8_t destination, uint16_t address, int size, uint16_t source = 2356) {
        take_sub_interrupts();
        scd_sub_write_byte(0xFF8004, destination);
        scd_sub_write_word(0xFF800A, address);
        write_registers(
            2, {uint8_t(size - 1), uint8_t((size - 1) >> 8), uint8_t(source), uint8_t(source >> 8), 0});
    }

    Bytes data(size_t first, size_t size) const {
        return {&image[12 * 2048 + first], &image[12 * 2048 + first + size]};
    }

    const Bytes image = make_iso(20);
};

TEST_F(Cdc, ReportsASectorUntilAllOfTheReportIsRead) {
    EXPECT_EQ(take_sub_interrupts(), 1 << 5);
    // Registers 4 to 7 hold the header, 00:02:12 in mode 1, and 8 and 9 its place, 0x0930 or 2352.
    const Bytes expected = {0,    0xDF, 0,    0,    0x00, 0x02, 0x12, 1,    0x30,
                            0x09, 0x90, 0x1B, 0x80, 0,    0x0C, 0x20, 0x80, 0x80};
    EXPECT_EQ(read_registers(0, expected.size()), expected);
    // Bit 5 is low while a report waits: 0xDF has become 0xFF by reading to the end.
    EXPECT_EQ(read_registers(1, 1), Bytes{0xFF});

    write_registers(10, {0x80});
    ask_drive("7");
    EXPECT_EQ(take_sub_interrupts(), 1 << 5);
    EXPECT_EQ(cdd_lba, 13) << "a sector that is not stored is not passed";
}

TEST_F(Cdc, MovesABlockInEachLine) {
    // Addresses count eight bytes: 0x10 is byte 0x80, and 2048 bytes move it on by 0x100.
    start_transfer(5, 0x10, 2048);
    for (int line = 0; line < 4; line++) {
        EXPECT_EQ(scd_sub_read_byte(0xFF8004), 5);
        cdc_transfer_step();
    }
    EXPECT_EQ(scd_sub_read_byte(0xFF8004), 0x85);
    EXPECT_EQ(scd_sub_read_word(0xFF800A), 0x110);
    EXPECT_EQ(take_sub_interrupts(), 1 << 5);
    EXPECT_EQ(console_bytes(scd_prg_ram, 0x80, 2048), data(0, 2048));
    // Bits 5 and 6 are both low, for the unread report and the finished transfer.
    EXPECT_EQ(read_registers(1, 3), (Bytes{0x9F, 0, 0}));

    write_registers(1, {0});
    start_transfer(5, 0x1000, 16);
    cdc_transfer_step();
    EXPECT_EQ(scd_sub_read_word(0x8000), 0) << "its output is off";
}

TEST_F(Cdc, ABlockWrapsWithinItsMemory) {
    const auto transfer = [&](uint8_t destination, uint16_t source = 2356) {
        start_transfer(destination, 0xFFFF, 32, source);
        cdc_transfer_step();
    };
    // 0xFFFF stands for byte 0x7FFF8, so 8 of the 32 bytes fit before the end of PRG-RAM and 24 go
    // to its start.
    transfer(5);
    EXPECT_EQ(console_bytes(scd_prg_ram, 0, 24), data(8, 24));
    transfer(7);
    EXPECT_EQ(console_bytes(scd_word_ram, 0, 24), data(8, 24));
    scd_sub_write_byte(0xFF8003, 4);
    transfer(7);
    // In the 1M layout the block wraps within its own bank, to 0x20000 and not to 0.
    EXPECT_EQ(console_bytes(scd_word_ram_1m, 0x3FFF8, 8), data(0, 8));
    EXPECT_EQ(console_bytes(scd_word_ram_1m, 0x20000, 24), data(8, 24));
    scd_sub_write_byte(0xFF000F, 0x0F);
    transfer(4);
    EXPECT_EQ(Bytes(&pcm_wave_ram[0], &pcm_wave_ram[28]), data(4, 28));
    transfer(5, 0x8000 + 2356);
    EXPECT_EQ(console_bytes(scd_prg_ram, 0, 24), data(8, 24));
}

TEST_F(Cdc, TheMainCpusNegativeCountDoesNotSpoilTheNextTransfer) {
    start_transfer(2, 0, 4);
    cdc_transfer_step();
    EXPECT_EQ(md_bus_read_byte(0xA12004), 0x42);
    EXPECT_EQ(scd_sub_read_word(0xFF8008), 0);
    EXPECT_EQ(md_bus_read_word(0xA12008), load_be16(data(0, 2).data()));
    EXPECT_EQ(md_bus_read_word(0xA12008), load_be16(data(2, 2).data()));
    EXPECT_EQ(md_bus_read_word(0xA12008), 0);
    EXPECT_EQ(md_bus_read_byte(0xA12004), 0x82);
    // The count began at 3 and lost 2 with each word: 3, 1, -1. The third read found nothing and
    // left it alone.
    EXPECT_EQ(read_registers(2, 2), (Bytes{0xFF, 0xFF}));

    write_registers(6, {0});
    md_bus_read_word(0xA12008); // The count is -3 now.
    scd_sub_write_byte(0xFF8004, 5);
    write_registers(6, {0});
    cdc_transfer_step();
    EXPECT_EQ(scd_sub_read_word(0), 0);

    start_transfer(2, 0, 2);
    md_bus_read_word(0xA12008);
    start_transfer(5, 0, 64);
    cdc_transfer_step();
    EXPECT_EQ(console_bytes(scd_prg_ram, 0, 64), data(0, 64));
}

} // namespace
