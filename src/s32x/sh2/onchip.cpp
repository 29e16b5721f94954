// The SH-2's on-chip registers as its last page shows them, and the division unit. Every write lands in an
// image; the registers of a module that does something are also kept in that module's own state.
#include "base/bits.h"
#include "base/bytes.h"
#include "s32x/sh2/peripherals.h"

namespace {

constexpr uint32_t DVCR_OVERFLOW = 1;
constexpr uint32_t TCR_MASK = 0xFFFFFF;
constexpr uint32_t BCR1_WRITABLE = 0x1FF7;

// The start of the page is where a program sets up its SDRAM, and holds no registers.
bool is_register(uint32_t address) {
    return bit_field(address, 9, 15) != 0;
}

template <class T>
uint32_t register_at(uint32_t address) {
    return address & (SH2_ONCHIP_SIZE - sizeof(T));
}

// Null for a register that only the image holds.
uint32_t* long_register(Sh2OnChip& chip, uint32_t reg) {
    Sh2DmaChannel& channel = chip.dmac.channels[reg >= SH2_SAR1];
    switch (reg) {
    case SH2_DVSR: return &chip.divu.dvsr;
    case SH2_DVCR: return &chip.divu.dvcr;
    case SH2_VCRDIV: return &chip.divu.vcrdiv;
    case SH2_DVDNTH:
    case SH2_DVDNTH_COPY: return &chip.divu.dvdnth;
    case SH2_DVDNT:
    case SH2_DVDNTL:
    case SH2_DVDNTL_COPY: return &chip.divu.dvdntl;
    case SH2_BARA: return &chip.break_address;
    case SH2_BAMRA: return &chip.break_mask;
    case SH2_SAR0:
    case SH2_SAR1: return &channel.sar;
    case SH2_DAR0:
    case SH2_DAR1: return &channel.dar;
    case SH2_TCR0:
    case SH2_TCR1: return &channel.tcr;
    case SH2_CHCR0:
    case SH2_CHCR1: return &channel.chcr;
    case SH2_VCRDMA0: return &chip.dmac.channels[0].vcrdma;
    case SH2_VCRDMA1: return &chip.dmac.channels[1].vcrdma;
    case SH2_DMAOR: return &chip.dmac.dmaor;
    case SH2_BCR1: return &chip.bcr1;
    default: return nullptr;
    }
}

bool takes_words(uint32_t reg) {
    return reg == SH2_DVCR || reg == SH2_VCRDIV || reg == SH2_BARA || reg == SH2_BAMRA ||
           reg == SH2_VCRDMA0 || reg == SH2_VCRDMA1 || reg == SH2_BCR1;
}

// Divides DVDNTH:DVDNTL by DVSR at once. The unit first compares the dividend's top 33 bits with the
// divisor: unless they are all ones, a value there as large as the divisor overflows, even where the exact
// quotient would fit. The quotient then saturates toward the sign that it would have.
void divide(Sh2DivisionUnit& divu) {
    const auto divisor = int32_t(divu.dvsr);
    if (divisor == 0) {
        divu.dvcr |= DVCR_OVERFLOW;
        return;
    }
    const auto high = int32_t(divu.dvdnth);
    const int64_t top = int64_t(high) * 2 | bit(divu.dvdntl, 31);
    const int64_t dividend = int64_t(uint64_t(divu.dvdnth) << 32 | divu.dvdntl);
    const auto magnitude = [](int64_t value) { return value < 0 ? 0 - uint64_t(value) : uint64_t(value); };
    // The one quotient that passes the test and does not fit, -2^31 / -1, is an overflow all the same.
    const bool overflow =
        (top != -1 && magnitude(top) >= magnitude(divisor)) || (dividend == INT32_MIN && divisor == -1);
    if (overflow) {
        divu.dvdntl = uint32_t((high < 0) == (divisor < 0) ? INT32_MAX : INT32_MIN);
        divu.dvdnth = 0;
        divu.dvcr |= DVCR_OVERFLOW;
    } else {
        divu.dvdntl = uint32_t(dividend / divisor);
        divu.dvdnth = uint32_t(dividend % divisor);
    }
}

void write_long_register(Sh2Context& cpu, uint32_t reg, uint32_t value) {
    Sh2OnChip& chip = cpu.onchip;
    switch (reg) {
    case SH2_DVDNT: chip.divu.dvdnth = uint32_t(int32_t(value) >> 31); [[fallthrough]];
    case SH2_DVDNTL:
    case SH2_DVDNTL_COPY: chip.divu.dvdntl = value; return divide(chip.divu);
    case SH2_CHCR0:
    case SH2_CHCR1: return sh2_dma_write_control(cpu, reg == SH2_CHCR1, value);
    case SH2_DMAOR: return sh2_dma_write_operation(cpu, value);
    case SH2_TCR0:
    case SH2_TCR1: value &= TCR_MASK; break;
    case SH2_BCR1: value &= BCR1_WRITABLE; break;
    }
    if (uint32_t* field = long_register(chip, reg)) *field = value;
}

void write_word_register(Sh2Context& cpu, uint32_t reg, uint16_t value) {
    if (reg == SH2_WTCSR || reg == SH2_RSTCSR_WRITE) return sh2_watchdog_write(cpu.onchip.wdt, reg, value);
    const uint32_t whole = reg & ~3u;
    if (!takes_words(whole)) return;
    const uint32_t old = *long_register(cpu.onchip, whole);
    write_long_register(cpu, whole,
                        reg & 2 ? (old & 0xFFFF0000) | value : uint32_t(value) << 16 | uint16_t(old));
}

// Only bytes show the timers' live values.
template <class T>
uint32_t read_register(Sh2Context& cpu, uint32_t address) {
    if (!is_register(address)) return 0;
    const uint32_t reg = register_at<T>(address);
    if (const uint32_t* field = long_register(cpu.onchip, reg & ~3u))
        return T(*field >> (4 - sizeof(T) - reg % 4) * 8);
    if (sizeof(T) == 1) return sh2_timer_read(cpu.onchip, reg);
    return load<T, std::endian::big>(&cpu.onchip.image[reg]);
}

template <class T>
void write_register(Sh2Context& cpu, uint32_t address, uint32_t value) {
    if (!is_register(address)) return;
    const uint32_t reg = register_at<T>(address);
    store<T, std::endian::big>(&cpu.onchip.image[reg], T(value));
    if (sizeof(T) == 1) sh2_frt_write(cpu.onchip.frt, reg, uint8_t(value));
    if (sizeof(T) == 2) write_word_register(cpu, reg, uint16_t(value));
    if (sizeof(T) == 4) write_long_register(cpu, reg, value);
}

} // namespace

constexpr Sh2Handlers SH2_ONCHIP_HANDLERS{
    {read_register<uint8_t>, read_register<uint16_t>, read_register<uint32_t>},
    {write_register<uint8_t>, write_register<uint16_t>, write_register<uint32_t>},
};

void sh2_onchip_reset(Sh2OnChip& chip) {
    sh2_timers_reset(chip);
    chip.break_address = chip.break_mask = 0;
    for (Sh2DmaChannel& channel : chip.dmac.channels)
        channel.tcr = 0;
}
