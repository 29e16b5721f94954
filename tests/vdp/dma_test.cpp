// The video chip's DMA: its sources and targets, fills and copies, and the time that they take.
#include "base/bytes.h"
#include "chip.h"
#include "common/game.h"
#include "cpu/m68k/m68k.h"
#include "vdp/dma.h"
#include "vdp/render.h"

#include <random>

namespace {

// Every word of a memory tells where it came from: a tag in the top four bits, and its index plus its 8 KB
// page below them.
constexpr uint16_t word_of(int tag, uint32_t offset) {
    // The index alone would repeat after 8 KB. With the page added, RAM offsets 0 and 0x2000 give
    // 0x2000 and 0x2001.
    return uint16_t(tag << 12 | ((offset / 2 + offset / 0x2000) & 0xFFF));
}

// Tags start at 1, so no word of either memory is 0, which is what the tests expect in video
// memory that nothing wrote.
enum Tag { ROM = 1, RAM };

// Beyond the cartridge the chip reads what the console tells it: here work RAM, which is read backwards
// from 0x400000 to 0x9FFFFF, and nothing from 0xA00000 to 0xDFFFFF.
struct vdp_dma : VdpTest {
    static inline Bytes work_ram;
    static inline Words backwards = Words(0x8000);

    static Bytes memory(Tag tag, uint32_t size) {
        Bytes bytes(size);
        for (uint32_t offset = 0; offset < size; offset += 2)
            store_host16(&bytes[offset], word_of(tag, offset));
        return bytes;
    }

    static std::optional<VdpDmaSource> find_source(uint32_t address) {
        const uint32_t offset = address % 0x10000;
        if (address >= 0xA00000 && address < 0xE00000) return std::nullopt;
        if (address >= 0x400000 && address < 0xA00000)
            return VdpDmaSource{work_ram.data(), 0x10000, offset, backwards.data()};
        return VdpDmaSource{work_ram.data(), 0x10000, offset};
    }

    void SetUp() override {
        VdpTest::SetUp();
        rom_size = 0x20000;
        std::ranges::copy(memory(ROM, rom_size), rom_buffer.begin());
        work_ram = memory(RAM, 0x10000);
        // Entry 0 names the last word of the 64 KB, so a read at 0x400000 gets offset 0xFFFE and
        // the next one 0xFFFC.
        for (size_t index = 0; index < backwards.size(); ++index)
            backwards[index] = uint16_t(0x7FFF - index);
        vdp_dma_find_source = find_source;
        // Bit 0x10 allows DMA and bit 0x04 selects mode 5. The display bit, 0x40, stays off, as it
        // does in most of these tests.
        set_registers({{1, 0x14}});
    }

    // The length and the source go into the registers in bytes, low byte first; the operation
    // shares register 23 with the source's top bits.
    static void prepare(int op, uint32_t source, int length) {
        set_registers({{19, length & 0xFF},
                       {20, length >> 8},
                       {21, source & 0xFF},
                       {22, source >> 8 & 0xFF},
                       {23, op | source >> 16}});
    }

    static void transfer(uint32_t from, int code, uint32_t to, int words) {
        // The source registers count words, hence the half. They must be filled first, since the
        // control words that follow start the transfer.
        prepare(0, from / 2, words);
        set_up_port(code | WITH_DMA, to);
    }

    static bool busy() { return vdp_status & VDP_STATUS_DMA; }
};

TEST_F(vdp_dma, reads_each_source_and_wraps_within_it) {
    struct Case {
        uint32_t address;
        Tag tag;
        uint32_t first, second;
    };
    const Case cases[] = {
        {0x001234, ROM, 0x1234, 0x1236}, {0xFFFFFE, RAM, 0xFFFE, 0}, {0x200010, RAM, 0x10, 0x12},
        {0x400000, RAM, 0xFFFE, 0xFFFC}, {0x40FFFE, RAM, 0, 0xFFFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address);
        const Words expected = {word_of(c.tag, c.first), word_of(c.tag, c.second)};
        // The second word goes past the end of VRAM and lands at 0, and the read wraps in the same
        // way.
        transfer(c.address, WRITE_VRAM, 0xFFFE, 2);
        EXPECT_EQ(read_words(READ_VRAM, 0xFFFE, 2), expected);
        transfer(c.address, WRITE_CRAM, 0x7E, 2);
        EXPECT_EQ(read_words(READ_CRAM, 0x7E, 2), expected);
        // Address 0x104 reaches the same VSRAM entry as 4, where the words are read back.
        transfer(c.address, WRITE_VSRAM, 0x104, 2);
        EXPECT_EQ(read_words(READ_VSRAM, 4, 2), expected);
    }
}

TEST_F(vdp_dma, honours_the_increment_and_leaves_its_counters_behind) {
    set_registers({{15, 3}});
    transfer(0x20, WRITE_VRAM, 0x100, 3);
    // Three steps of 3 from 0x100 end at 0x109. The source has moved from word 0x10 to 0x13, and
    // the length register still holds 3 although the counter has run down.
    EXPECT_EQ(vdp_port_address, 0x109);
    EXPECT_EQ(vdp_dma_length, 0);
    EXPECT_EQ(vdp_dma_source, 0x13u);
    EXPECT_EQ(vdp_regs[VDP_REG_DMA_LENGTH_LOW], 3);
    // The second word, 0x1011, goes to the odd address 0x103 and appears at 0x102 with its bytes
    // exchanged, as 0x1110.
    EXPECT_EQ(read_words(READ_VRAM, 0x100, 4), (Words{0x1010, 0x1110, 0, 0x1012}));
}

TEST_F(vdp_dma, a_transfer_of_nothing_is_not_busy) {
    // Nothing here starts: a length of 0, a copy code without the copy operation, a fill that gets
    // no data word, and a source that the console does not provide.
    transfer(0, WRITE_VRAM, 0, 0);
    transfer(0, COPY_VRAM, 0, 4);
    prepare(VDP_DMA_OP_FILL, 0, 4);
    set_up_port(WRITE_CRAM | WITH_DMA, 0);
    transfer(0xA00000, WRITE_VRAM, 0, 4);

    // With DMA forbidden the set-up is an ordinary one, so the data word below goes to VRAM once
    // and fills nothing.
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
    // The bytes are in place at once; the chip only stays busy until the units have been counted
    // off.
    EXPECT_TRUE(busy());
    EXPECT_EQ(read_words(READ_VRAM, 0x1000, 3), (Words{0xABAB, 0xABAB, 0}));
    fill(2, 0x2000, 1);
    // The data word itself shows as 0xCDAB. The single unit then puts 0xAB at 0x2003, which is the
    // next address, 0x2002, with its lowest bit flipped.
    EXPECT_EQ(read_words(READ_VRAM, 0x2000, 3), (Words{0xCDAB, 0x00AB, 0}));
    // For a fill, a length of 0 means all 64 KB.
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
    // The source counter wraps at 64 KB: 0xFFFE + 3 is 1.
    EXPECT_EQ(vdp_dma_source, 1u);
    EXPECT_EQ(vdp_update_dma(), 0) << "the 68000 keeps its bus";
    // Both addresses have their lowest bit flipped, so the third byte comes from 1, not 0, and
    // goes to 0x403: 0x44 in the low half.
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
    // The rate depends on the line, the display bit, the width and the target. In the first case
    // it is 102 words a line: two full lines move 204, and the 52 left cost 488 * 52 / 102 = 248.
    // In the third it is 9, and the last 2 of 20 words cost 108.
    for (const Case& c : cases) {
        set_registers({{1, c.mode2}, {12, c.mode4}});
        vdp_line = c.line;
        const uint32_t before = m68k_read_cycle_counter(m68k_main_context);
        transfer(0, c.code, 0, c.words);
        // The set-up charges the first line to the 68000's counter itself; each later call of
        // vdp_update_dma returns the cycles of one more line.
        std::vector<int> cycles = {int(m68k_read_cycle_counter(m68k_main_context) - before)};
        while (busy())
            cycles.push_back(vdp_update_dma());
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_EQ(vdp_dma_units_left, 0u);
    }
}

// The sanitizers are the judge of this one.
TEST_F(vdp_dma, random_port_traffic_stays_inside_the_memories) {
    // The fixed seed gives the same traffic in each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int step = 0; step < 30000; ++step) {
        const uint16_t word = uint16_t(random());
        switch (random() % 8) {
        case 0: vdp_write_data_word(word); break;
        case 1: vdp_read_data(); break;
        case 2: vdp_write_control(word); break;
        case 3:
            vdp_line = word % SCREEN_HEIGHT;
            vdp_update_dma();
            vdp_render_line();
            break;
        // Half of the steps come here and write a register, with an index from 0 to 31.
        default: vdp_write_control(0x8000 | (word & 0x1FFF)); break;
        }
        // The status bit and the count of units left must agree after every step, whatever the
        // traffic was.
        ASSERT_EQ(busy(), vdp_dma_units_left != 0);
    }
}

} // namespace
