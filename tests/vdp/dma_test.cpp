// The video chip's DMA: its sources and targets, fills and copies, and the time that they take.
#include "base/bytes.h"
#include "chip.h"
#include "common/console.h"
#include "common/game.h"
#include "cpu/m68k/m68k.h"
#include "vdp/dma.h"
#include "vdp/render.h"

#include <random>

namespace {

// Every word of a memory tells where it came from: a tag in the top four bits, and its index plus its 8 KB
// page below them.
constexpr uint16_t word_of(int tag, uint32_t offset) {
    return uint16_t(tag << 12 | ((offset / 2 + offset / 0x2000) & 0xFFF));
}

enum Tag { ROM = 1, RAM, PRG, WORD_2M, WORD_1M };

struct vdp_dma : VdpTest {
    Bytes work_ram = memory(RAM, 0x10000);
    Bytes prg_ram = memory(PRG, 0x80000);
    Bytes word_ram = memory(WORD_2M, 0x40000);
    Bytes word_ram_1m = memory(WORD_1M, 0x40000);
    Words cell_image = Words(0x10000);
    uint32_t prg_bank_offset = 0x60000;
    int memory_mode = 0;

    static Bytes memory(Tag tag, uint32_t size) {
        Bytes bytes(size);
        for (uint32_t offset = 0; offset < size; offset += 2)
            store_host16(&bytes[offset], word_of(tag, offset));
        return bytes;
    }

    void SetUp() override {
        VdpTest::SetUp();
        rom_size = 0x20000;
        std::ranges::copy(memory(ROM, rom_size), rom_buffer.begin());
        for (size_t index = 0; index < cell_image.size(); ++index)
            cell_image[index] = uint16_t(~index);
        vdp_dma_work_ram = work_ram.data();
        vdp_dma_cd_sources = {prg_ram.data(),    word_ram.data(),  word_ram_1m.data(),
                              cell_image.data(), &prg_bank_offset, &memory_mode};
        set_registers({{1, 0x14}});
    }

    static void prepare(int op, uint32_t source, int length) {
        set_registers({{19, length & 0xFF},
                       {20, length >> 8},
                       {21, source & 0xFF},
                       {22, source >> 8 & 0xFF},
                       {23, op | source >> 16}});
    }

    static void transfer(uint32_t from, int code, uint32_t to, int words) {
        prepare(0, from / 2, words);
        set_up_port(code | WITH_DMA, to);
    }

    static bool busy() { return vdp_status & VDP_STATUS_DMA; }
};

TEST_F(vdp_dma, reads_each_source_and_wraps_within_it) {
    struct Case {
        bool cd;
        int mode;
        uint32_t address;
        Tag tag;
        uint32_t first, second;
    };
    const Case cases[] = {
        {false, 0, 0x001234, ROM, 0x1234, 0x1236},
        {false, 0, 0xFFFFFE, RAM, 0xFFFE, 0},
        {false, 0, 0x200010, RAM, 0x10, 0x12},
        {true, 0, 0x000100, ROM, 0x100, 0x102},
        {true, 0, 0x020100, PRG, 0x60100, 0x60102},
        {true, 0, 0x03FFFE, PRG, 0x7FFFE, 0},
        {true, 0, 0x200002, WORD_2M, 0, 2},
        {true, 0, 0x200000, WORD_2M, 0x3FFFE, 0},
        {true, 2, 0x200000, WORD_1M, 0x1FFFE, 0},
        {true, 3, 0x200012, WORD_1M, 0x20010, 0x20012},
        {true, 2, 0x220002, WORD_1M, 0x1FFFE, 0x1FFFC},
        {true, 3, 0x220000, WORD_1M, 0x20000, 0x3FFFE},
        {true, 1, 0xFF0020, RAM, 0x20, 0x22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " in mode " << c.mode);
        scd_started = c.cd;
        memory_mode = c.mode;
        const Words expected = {word_of(c.tag, c.first), word_of(c.tag, c.second)};
        transfer(c.address, WRITE_VRAM, 0xFFFE, 2);
        EXPECT_EQ(read_words(READ_VRAM, 0xFFFE, 2), expected);
        transfer(c.address, WRITE_CRAM, 0x7E, 2);
        EXPECT_EQ(read_words(READ_CRAM, 0x7E, 2), expected);
        transfer(c.address, WRITE_VSRAM, 0x104, 2);
        EXPECT_EQ(read_words(READ_VSRAM, 4, 2), expected);
    }
}

TEST_F(vdp_dma, honours_the_increment_and_leaves_its_counters_behind) {
    set_registers({{15, 3}});
    transfer(0x20, WRITE_VRAM, 0x100, 3);
    EXPECT_EQ(vdp_port_address, 0x109);
    EXPECT_EQ(vdp_dma_length, 0);
    EXPECT_EQ(vdp_dma_source, 0x13u);
    EXPECT_EQ(vdp_regs[VDP_REG_DMA_LENGTH_LOW], 3);
    EXPECT_EQ(read_words(READ_VRAM, 0x100, 4), (Words{0x1010, 0x1110, 0, 0x1012}));
}

TEST_F(vdp_dma, a_transfer_of_nothing_is_not_busy) {
    transfer(0, WRITE_VRAM, 0, 0);
    transfer(0, COPY_VRAM, 0, 4);
    prepare(VDP_DMA_OP_FILL, 0, 4);
    set_up_port(WRITE_CRAM | WITH_DMA, 0);
    scd_started = true;
    memory_mode = 1;
    transfer(0x200000, WRITE_VRAM, 0, 4);

    set_registers({{1, 0x04}});
    transfer(0, WRITE_VRAM, 0, 4);
    vdp_write_data_word(0x7777);
    EXPECT_FALSE(busy());
    EXPECT_EQ(read_words(READ_VRAM, 0, 2), (Words{0x7777, 0}));
    EXPECT_EQ(read_words(READ_CRAM, 0, 1), Words{0});
}

TEST_F(vdp_dma, fills_with_the_high_byte) {
    const auto fill = [](int increment, uint32_t address, int length) {
        set_registers({{15, increment}});
        prepare(VDP_DMA_OP_FILL, 0, length);
        write_words(WRITE_VRAM | WITH_DMA, address, {0xABCD});
    };
    fill(1, 0x1000, 3);
    EXPECT_TRUE(busy());
    EXPECT_EQ(read_words(READ_VRAM, 0x1000, 3), (Words{0xABAB, 0xABAB, 0}));
    fill(2, 0x2000, 1);
    EXPECT_EQ(read_words(READ_VRAM, 0x2000, 3), (Words{0xCDAB, 0x00AB, 0}));
    fill(1, 0x8000, 0);
    EXPECT_EQ(std::ranges::count(vdp_vram, 0xAB), 0x10000);
    EXPECT_EQ(vdp_dma_units_left, 0xFFFFu);
}

TEST_F(vdp_dma, copies_bytes_within_vram) {
    write_words(WRITE_VRAM, 0xFFFE, {0x1122, 0x3344});
    set_registers({{15, 1}});
    prepare(VDP_DMA_OP_COPY, 0xFFFE, 3);
    set_up_port(COPY_VRAM, 0x400);
    EXPECT_TRUE(busy());
    EXPECT_EQ(vdp_dma_source, 1u);
    EXPECT_EQ(vdp_update_dma(), 0) << "the 68000 keeps its bus";
    EXPECT_EQ(read_words(READ_VRAM, 0x400, 2), (Words{0x1122, 0x0044}));
}

TEST_F(vdp_dma, costs_the_68000_its_lines) {
    struct Case {
        int mode2, mode4, line, code, words;
        std::vector<int> cycles;
    };
    // The last line costs 488 cycles times the words left, divided by the rate.
    const Case cases[] = {
        {0x54, 0x81, 230, WRITE_VRAM, 256, {488, 488, 248}},
        {0x14, 0x00, 100, WRITE_VRAM, 100, {488, 99}},
        {0x54, 0x81, 100, WRITE_VRAM, 20, {488, 488, 108}},
        {0x54, 0x00, 100, WRITE_CRAM, 20, {488, 122}},
        {0x54, 0x81, 224, WRITE_VSRAM, 40, {95}},
    };
    for (const Case& c : cases) {
        set_registers({{1, c.mode2}, {12, c.mode4}});
        vdp_line = c.line;
        const uint32_t before = m68k_read_cycle_counter(m68k_main_context);
        transfer(0, c.code, 0, c.words);
        std::vector<int> cycles = {int(m68k_read_cycle_counter(m68k_main_context) - before)};
        while (busy())
            cycles.push_back(vdp_update_dma());
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_EQ(vdp_dma_units_left, 0u);
    }
}

// The sanitizers are the judge of this one.
TEST_F(vdp_dma, random_port_traffic_stays_inside_the_memories) {
    std::mt19937 random(1);
    for (int step = 0; step < 30000; ++step) {
        const uint16_t word = uint16_t(random());
        switch (random() % 8) {
        case 0: vdp_write_data_word(word); break;
        case 1: vdp_read_data(); break;
        case 2: vdp_write_control(word); break;
        case 3:
            scd_started = word & 4;
            memory_mode = word & 3;
            vdp_line = word % SCREEN_HEIGHT;
            vdp_update_dma();
            vdp_render_line();
            break;
        default: vdp_write_control(0x8000 | (word & 0x1FFF)); break;
        }
        ASSERT_EQ(busy(), vdp_dma_units_left != 0);
    }
}

} // namespace
