// The video chip's DMA from the add-on's memories, checked against what the main 68000 itself reads there.
#include "cpu/m68k/m68k.h"
#include "cpu/m68k/memory.h"
#include "segacd/memory.h"
#include "support/cd.h"
#include "vdp/chip.h"

#include <gtest/gtest.h>

namespace {

uint16_t main_word(uint32_t address) {
    return m68k_read_word(m68k_main_context, address);
}

// Each word tells its address.
void fill(uint32_t start, uint32_t size, uint16_t tag) {
    for (uint32_t offset = 0; offset < size; offset += 2)
        m68k_write_word(m68k_main_context, start + offset, uint16_t(tag | (offset / 2 & 0x0FFF)));
}

Words dma_to_vram(uint32_t source, int words) {
    const uint32_t word_address = source / 2;
    set_registers({{1, 0x14},
                   {15, 2},
                   {19, words},
                   {20, 0},
                   {21, word_address & 0xFF},
                   {22, word_address >> 8 & 0xFF},
                   {23, word_address >> 16 & 0x7F}});
    set_up_port(WRITE_VRAM | WITH_DMA, 0);
    return read_words(READ_VRAM, 0, words);
}

// Three words as the 68000 reads them, from `first` in a window that wraps after `size` bytes.
Words bus_words(uint32_t window, uint32_t size, uint32_t first) {
    Words words;
    for (uint32_t offset = first; words.size() < 3; offset = (offset + 2) % size)
        words.push_back(main_word(window + offset));
    return words;
}

struct CdDma : testing::Test {
    CdDma() {
        start_idle_cd();
        fill(0x020000, SCD_PRG_WINDOW_SIZE, 0x1000);
        fill(0x200000, SCD_WORD_RAM_SIZE, 0x2000);
        fill(0xFF0000, 0x10000, 0x3000);
    }

    static void set_mode(uint32_t side, uint8_t value) {
        M68kContext& cpu = side == 0xA12003 ? m68k_main_context : m68k_sub_context;
        cpu.bus.write_byte(side, value);
        vdp_vram.fill(0);
    }
};

// Word RAM answers a DMA one word late, in both layouts and in the cell image. PRG-RAM and work RAM do not.
TEST_F(CdDma, ReadsEachMemoryInEachMode) {
    struct Case {
        uint32_t source, window, size, first;
    };
    const auto check = [](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.source << " in mode " << scd_memory_mode);
            EXPECT_EQ(dma_to_vram(c.source, 3), bus_words(c.window, c.size, c.first));
        }
    };
    check({
        {0x020100, 0x020000, SCD_PRG_WINDOW_SIZE, 0x100},
        {0x200002, 0x200000, SCD_WORD_RAM_SIZE, 0},
        {0x200000, 0x200000, SCD_WORD_RAM_SIZE, 0x3FFFE},
        {0x240010, 0xFF0000, 0x10000, 0x10},
    });

    // A transfer runs on from the window's bank into the next.
    set_mode(0xA12003, 0x40);
    fill(0x020000, SCD_PRG_WINDOW_SIZE, 0x4000);
    check({{0x020100, 0x020000, SCD_PRG_WINDOW_SIZE, 0x100}});
    set_mode(0xA12003, 0x00);
    EXPECT_EQ(dma_to_vram(0x03FFFE, 3), (Words{0x1FFF, 0x4000, 0x4001}));

    set_mode(0xA12003, 0x02); // Word RAM goes to the sub 68000 and DMA gets nothing from it.
    EXPECT_EQ(dma_to_vram(0x200010, 3), (Words{0, 0, 0}));
    check({{0x020100, 0x020000, SCD_PRG_WINDOW_SIZE, 0x100}});

    for (const uint8_t mode : {0x04, 0x05}) {
        set_mode(0xFF8003, mode); // 1M, with bank 0 or bank 1 on the main side
        check({
            {0x200012, 0x200000, SCD_WORD_BANK_SIZE, 0x10},
            {0x200000, 0x200000, SCD_WORD_BANK_SIZE, 0x1FFFE},
            {0x220102, 0x220000, SCD_WORD_BANK_SIZE, 0x100},
            {0x220000, 0x220000, SCD_WORD_BANK_SIZE, 0x1FFFE},
        });
    }
}

} // namespace
