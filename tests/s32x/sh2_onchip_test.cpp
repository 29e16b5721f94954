// The SH-2's on-chip modules through their registers: the timers, the division unit and the DMA controller.
// The processor sleeps meanwhile, so that time passes only for them.
#include "sh2_fixture.h"

#include <numeric>

namespace {

constexpr uint32_t TIER = 0xFFFFFE10, FTCSR = 0xFFFFFE11, FRC = 0xFFFFFE12, OCR = 0xFFFFFE14;
constexpr uint32_t TCR = 0xFFFFFE16, TOCR = 0xFFFFFE17, ICR = 0xFFFFFE18;
constexpr uint32_t IPRB = 0xFFFFFE60, VCRC = 0xFFFFFE66, VCRD = 0xFFFFFE68;
constexpr uint32_t WTCSR = 0xFFFFFE80, RSTCSR = 0xFFFFFE82, IPRA = 0xFFFFFEE2, VCRWDT = 0xFFFFFEE4;
constexpr uint32_t DVSR = 0xFFFFFF00, DVDNT = 0xFFFFFF04, DVCR = 0xFFFFFF08;
constexpr uint32_t DVDNTH = 0xFFFFFF10, DVDNTL = 0xFFFFFF14;
constexpr uint32_t SAR0 = 0xFFFFFF80, DAR0 = 0xFFFFFF84, TCR0 = 0xFFFFFF88, CHCR0 = 0xFFFFFF8C;
constexpr uint32_t VCRDMA0 = 0xFFFFFFA0, DMAOR = 0xFFFFFFB0, BCR1 = 0xFFFFFFE0;

struct Sh2OnChipTest : Sh2Test {
    uint16_t read_pair(uint32_t address) {
        return uint16_t(sh2_read_byte(cpu, address) << 8 | sh2_read_byte(cpu, address + 1));
    }

    void write_pair(uint32_t address, uint16_t value) {
        sh2_write_byte(cpu, address, uint8_t(value >> 8));
        sh2_write_byte(cpu, address + 1, uint8_t(value));
    }

    void expect_pending(int level, int vector) {
        EXPECT_EQ(std::tie(cpu.pending_level, cpu.pending_vector), std::tie(level, vector));
        cpu.pending_level = cpu.pending_vector = 0;
    }

    void start_dma(uint32_t source, uint32_t target, uint32_t count, uint32_t control) {
        sh2_write_long(cpu, DMAOR, 1);
        sh2_write_long(cpu, SAR0, source);
        sh2_write_long(cpu, DAR0, target);
        sh2_write_long(cpu, TCR0, count);
        sh2_write_long(cpu, CHCR0, control);
    }
};

TEST_F(Sh2OnChipTest, FreeRunningTimerCountsComparesAndCaptures) {
    sh2_write_word(cpu, IPRB, 0x0500);
    sh2_write_word(cpu, VCRC, 0x5051);
    sh2_write_word(cpu, VCRD, 0x5200);
    sh2_write_byte(cpu, TIER, 0xFF);
    run(800);
    EXPECT_EQ(read_pair(FRC), 100);
    sh2_write_byte(cpu, TCR, 2);
    for (int slice = 0; slice < 128; slice++)
        run(10);
    EXPECT_EQ(read_pair(FRC), 110);
    sh2_frt_input_capture(cpu);
    EXPECT_EQ(read_pair(ICR), 110);
    expect_pending(5, 0x50);

    sh2_write_byte(cpu, TCR, 0);
    write_pair(OCR, 0x100);
    sh2_write_byte(cpu, TOCR, 0x10);
    write_pair(OCR, 0x102);
    write_pair(FRC, 0xF0);
    sh2_write_byte(cpu, FTCSR, 0x0F); // Only the clearing on A can be set.
    run(160);
    EXPECT_EQ(sh2_read_byte(cpu, FTCSR), 0x09);
    EXPECT_EQ(read_pair(FRC), 0);
    expect_pending(5, 0x51);

    write_pair(FRC, 0xFFFE);
    run(40);
    EXPECT_EQ(read_pair(FRC), 3);
    expect_pending(5, 0x52);
}

TEST_F(Sh2OnChipTest, WatchdogInterruptsOrResets) {
    sh2_write_word(cpu, IPRA, 0x0070);
    sh2_write_word(cpu, VCRWDT, 0x4100);
    sh2_write_word(cpu, WTCSR, 0xA520);
    run(511);
    EXPECT_EQ(read_pair(WTCSR), 0x20FF);
    run(1);
    EXPECT_EQ(read_pair(WTCSR), 0xA000);
    expect_pending(7, 0x41);

    store_be32(&ram[8], DATA);
    sh2_write_word(cpu, RSTCSR, 0x5A60);
    sh2_write_word(cpu, WTCSR, 0xA561);
    sh2_write_word(cpu, WTCSR, 0x5AFF);
    run(64);
    EXPECT_EQ(cpu.pc, DATA);
    EXPECT_EQ(sh2_read_byte(cpu, RSTCSR + 1), 0x80);
}

// Each expected result is worked out by hand: h is the dividend's top 33 bits, (high << 1) | bit 31 of low.
// Unless h is -1, |h| >= |divisor| overflows, to 0x7FFFFFFF where high and the divisor have the same sign
// and to 0x80000000 where they do not.
TEST_F(Sh2OnChipTest, DividesOrTestsForOverflowBeforeDividing) {
    const struct {
        uint32_t high, low, divisor, quotient, remainder, overflow;
    } cases[] = {
        // 64 by 32 bits, through DVDNTL.
        {0xFFFFFFFF, 0x00000001, 2, 0x80000000, 0, 1},          // h = -2; exactly -0x7FFFFFFF r -1
        {0x00000001, 0x00000000, 2, 0x7FFFFFFF, 0, 1},          // h = 2
        {0x00000000, 0x80000000, 2, 0x40000000, 0, 0},          // h = 1
        {0x00000000, 0xFFFFFFFF, 1, 0x7FFFFFFF, 0, 1},          // h = 1
        {0x00000000, 0x00000007, 0xFFFFFFFE, 0xFFFFFFFD, 1, 0}, // 7 / -2 = -3 r 1
        {0xFFFFFFFF, 0xFFFFFFF9, 2, 0xFFFFFFFD, 0xFFFFFFFF, 0}, // h = -1: -7 / 2 = -3 r -1
        {0xFFFFFFFF, 0x80000000, 2, 0xC0000000, 0, 0},          // h = -1: -2^31 / 2
        {0xFFFFFFFF, 0x00000000, 3, 0xAAAAAAAB, 0xFFFFFFFF, 0}, // h = -2: -2^32 / 3 = -1431655765 r -1
        {0xFFFFFFFE, 0x00000000, 3, 0x80000000, 0, 1},          // h = -4
        {0x7FFFFFFF, 0x80000000, 3, 0x7FFFFFFF, 0, 1},          // h = 2^32 - 1
        {0x3FFFFFFF, 0xFFFFFFFF, 0x80000000, 0x80000001, 0x7FFFFFFF, 0}, // h = 2^31 - 1
        {0x40000000, 0x00000000, 0x80000000, 0x80000000, 0, 1},          // h = 2^31; exactly -2^31 r 0
        {0xFFFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7FFFFFFF, 0, 1},          // h = -1 lets 2^31 through
        {0x12345678, 0x9ABCDEF0, 0, 0x9ABCDEF0, 0x12345678, 1},          // no divisor: nothing changes
    };
    const auto results = [&](uint32_t quotient) {
        return std::tuple(sh2_read_long(cpu, quotient), sh2_read_long(cpu, DVDNTH), sh2_read_long(cpu, DVCR));
    };
    for (const auto& c : cases) {
        sh2_write_long(cpu, DVCR, 0);
        sh2_write_long(cpu, DVSR, c.divisor);
        sh2_write_long(cpu, DVDNTH, c.high);
        sh2_write_long(cpu, DVDNTL, c.low);
        EXPECT_EQ(results(DVDNTL), std::tuple(c.quotient, c.remainder, c.overflow))
            << std::hex << c.high << ":" << c.low << " / " << c.divisor;
    }

    // 32 by 32 bits, through DVDNT, which extends the dividend's sign into DVDNTH.
    const struct {
        uint32_t dividend, divisor, quotient, remainder, overflow;
    } narrow[] = {
        {0xFFFFFFF9, 2, 0xFFFFFFFD, 0xFFFFFFFF, 0}, // -7 / 2
        {0x7FFFFFFF, 0xFFFFFFFF, 0x80000001, 0, 0}, // (2^31 - 1) / -1
        {0x80000000, 0xFFFFFFFF, 0x7FFFFFFF, 0, 1}, // -2^31 / -1
        {0xFFFFFFF9, 0, 0xFFFFFFF9, 0xFFFFFFFF, 1}, // no divisor
    };
    for (const auto& c : narrow) {
        sh2_write_long(cpu, DVCR, 0);
        sh2_write_long(cpu, DVDNTH, 12345);
        sh2_write_long(cpu, DVSR, c.divisor);
        sh2_write_long(cpu, DVDNT, c.dividend);
        EXPECT_EQ(results(DVDNT), std::tuple(c.quotient, c.remainder, c.overflow))
            << std::hex << c.dividend << " / " << c.divisor;
    }
}

TEST_F(Sh2OnChipTest, DmaMovesEachSizeInEachDirection) {
    constexpr uint32_t TARGET = DATA + 0x100;
    const struct {
        uint32_t control, source, target, count, end;
        Bytes expected;
    } cases[] = {
        {0x5201, DATA, TARGET, 3, TARGET + 3, {1, 2, 3, 0}},
        {0x4601, DATA, TARGET, 2, TARGET + 4, {1, 2, 1, 2, 0}},
        {0x9601, DATA, TARGET + 4, 2, TARGET, {3, 4, 1, 2, 0}},
        {0x2A01, DATA + 12, TARGET, 2, TARGET, {5, 6, 7, 8, 0}},
        {0x5E01, DATA, TARGET, 1, TARGET + 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}},
    };
    std::iota(&ram[DATA], &ram[DATA + 32], 1);
    for (const auto& c : cases) {
        std::fill_n(&ram[TARGET], 32, 0);
        start_dma(c.source, c.target, c.count, c.control);
        EXPECT_EQ(Bytes(&ram[TARGET], &ram[TARGET + c.expected.size()]), c.expected) << std::hex << c.control;
        EXPECT_EQ(sh2_read_long(cpu, DAR0), c.end);
        EXPECT_EQ(sh2_read_long(cpu, TCR0), 0u);
        EXPECT_EQ(sh2_read_long(cpu, CHCR0), c.control | 2);
    }
}

TEST_F(Sh2OnChipTest, DmaWaitsUntilItMayStartAndThenInterrupts) {
    sh2_write_word(cpu, IPRA, 0x0300);
    sh2_write_long(cpu, VCRDMA0, 0x48);
    sh2_raise_nmi(cpu);
    expect_pending(16, 11);
    sh2_write_long(cpu, TCR0, 0xFF000004);
    sh2_write_long(cpu, CHCR0, 0x207); // The end flag cannot be set by a write.
    sh2_write_long(cpu, DMAOR, 3);
    EXPECT_EQ(sh2_read_long(cpu, TCR0), 4u);
    sh2_write_long(cpu, DMAOR, 1);
    EXPECT_EQ(sh2_read_long(cpu, TCR0), 0u);
    expect_pending(3, 0x48);
}

TEST_F(Sh2OnChipTest, RunawayDmaEnds) {
    start_dma(0, DATA, 8, 0x4401);
    EXPECT_EQ(sh2_read_long(cpu, DAR0), DATA);
    sh2_set_dreq(cpu, 0, true); // Nothing will ever drop this request.
    EXPECT_EQ(sh2_read_long(cpu, DAR0), DATA + 16);
    EXPECT_EQ(sh2_read_long(cpu, CHCR0), 0x4403u);

    // This one writes the registers that start it once more.
    constexpr uint32_t CONTROL = 0x5A01;
    put(DATA, {0, DATA, 0xFFFF, uint16_t(SAR0), 0, 4, 0, CONTROL});
    start_dma(DATA, SAR0, 4, CONTROL);
    EXPECT_EQ(sh2_read_long(cpu, SAR0), DATA + 16);

    // More than a frame could carry is not for free.
    EXPECT_EQ(cpu.cycle_counter, 0u);
    start_dma(DATA, DATA, 0x110000, 0x0201);
    EXPECT_EQ(cpu.cycle_counter, 0x110000u);
    sh2_reset(cpu, true);
    EXPECT_EQ(cpu.cycle_counter, 0x110000u);

    // One too long to be carried out in full still ends where it should: words, the source up, the target
    // down.
    start_dma(DATA, DATA, 0x200000, 0x9601);
    EXPECT_EQ(sh2_read_long(cpu, SAR0), DATA + 0x400000);
    EXPECT_EQ(sh2_read_long(cpu, DAR0), DATA - 0x400000);
    EXPECT_EQ(sh2_read_long(cpu, CHCR0), 0x9603u);
}

TEST_F(Sh2OnChipTest, KeepsPlainRegistersAndTellsMasterFromSlave) {
    constexpr uint32_t CCR = 0xFFFFFE92;
    sh2_write_byte(cpu, CCR, 0x11);
    sh2_write_byte(cpu, CCR & 0xFF0001FF, 0x22);
    EXPECT_EQ(sh2_read_byte(cpu, CCR), 0x11);
    EXPECT_EQ(sh2_read_long(cpu, BCR1), 0x03F0u);
    sh2_init(cpu, true);
    EXPECT_EQ(sh2_read_word(cpu, BCR1 + 2), 0x83F0);
    sh2_write_long(cpu, BCR1, 0xA55AFFFF);
    EXPECT_EQ(sh2_read_long(cpu, BCR1), 0x1FF7u);
}

} // namespace
