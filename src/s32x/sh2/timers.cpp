// The SH-2's two timers: the 16-bit free-running timer with its compare and capture registers, and the
// 8-bit watchdog, which can also serve as an interval timer. Both move at the end of each slice.
#include "base/bits.h"
#include "s32x/sh2/peripherals.h"

namespace {

// The flags of FTCSR. The same bits of TIER let them interrupt.
constexpr uint8_t FRT_CAPTURE = 0x80;
constexpr uint8_t FRT_MATCH_A = 0x08;
constexpr uint8_t FRT_MATCH_B = 0x04;
constexpr uint8_t FRT_OVERFLOW = 0x02;
constexpr uint8_t FTCSR_CLEAR_ON_A = 0x01;
constexpr uint8_t TIER_FIXED_ONES = 0x01;
constexpr uint8_t TOCR_SELECT_B = 0x10;
constexpr uint8_t TOCR_FIXED_ONES = 0xE0;

// The bytes of VCRC and VCRD that hold the vectors.
constexpr uint32_t CAPTURE_VECTOR = SH2_VCRC;
constexpr uint32_t MATCH_VECTOR = SH2_VCRC + 1;
constexpr uint32_t OVERFLOW_VECTOR = SH2_VCRD;

// Counts, compares and the capture keep 8 fraction bits below the 16 that programs see, so cycles
// short of a whole count carry over to the next step.
constexpr int FRT_FRACTION = 8;
constexpr uint32_t FRT_COUNT_MASK = 0xFFFFFF;
constexpr uint8_t FRT_CLOCK_SHIFTS[] = {5, 3, 1, 0}; // The clock over 8, 32 and 128, and the outside one.

constexpr uint8_t WTCSR_OVERFLOW = 0x80;
constexpr uint8_t WTCSR_WATCHDOG_MODE = 0x40;
constexpr uint8_t RSTCSR_OVERFLOW = 0x80;
constexpr uint8_t RSTCSR_RESET = 0x40;
constexpr uint8_t RSTCSR_MANUAL = 0x20;

// The high byte of a write says which of the two registers at its address is meant.
constexpr uint8_t KEY_WTCSR = 0xA5;
constexpr uint8_t KEY_RESET_MODE = 0x5A;

constexpr int WDT_FRACTION = 16;
// A shift of 15 adds 32768 a cycle, so two cycles fill the 16 fraction bits and move the visible
// count by one.
constexpr uint8_t WDT_CLOCK_SHIFTS[] = {15, 10, 9, 8, 7, 6, 4, 3}; // The clock over 2, 64, 128 ... 8192.

uint8_t vector_in(const Sh2OnChip& chip, uint32_t reg) {
    return chip.image[reg] & 0x7F;
}

uint8_t count_byte(uint32_t count, uint32_t reg) {
    return byte_at(uint16_t(count >> FRT_FRACTION), reg);
}

void set_count_byte(uint32_t& count, uint32_t reg, uint8_t value) {
    count = with_byte_at(uint16_t(count >> FRT_FRACTION), reg, value) << FRT_FRACTION | uint8_t(count);
}

// The flag is set even when TIER keeps the interrupt off, so a program can poll FTCSR instead.
void signal_frt(Sh2Context& cpu, uint8_t flag, uint32_t vector_register) {
    Sh2OnChip& chip = cpu.onchip;
    chip.frt.ftcsr |= flag;
    if (chip.frt.tier & flag)
        sh2_raise_onchip_interrupt(cpu, sh2_frt_level(chip), vector_in(chip, vector_register));
}

// The compare value must lie above the old count and not above the new one. A step that lands
// exactly on it matches, and the next, which starts there, does not match again.
bool passes(const Sh2FreeRunningTimer& frt, uint64_t count, uint32_t compare) {
    return compare <= count && compare > frt.frc;
}

// Moves the count on to `count`, past a compare register or its own end.
[[gnu::noinline]] void pass_frt_events(Sh2Context& cpu, uint64_t count) {
    // frt.frc must keep the old count until the last line, because passes measures from it.
    Sh2FreeRunningTimer& frt = cpu.onchip.frt;
    bool restart = false;
    if (passes(frt, count, frt.ocra)) {
        signal_frt(cpu, FRT_MATCH_A, MATCH_VECTOR);
        restart = frt.ftcsr & FTCSR_CLEAR_ON_A;
        // Cutting the count back to A keeps a B beyond A from matching and the end from being
        // reached; a B at or below A still matches.
        if (restart) count = frt.ocra;
    }
    if (passes(frt, count, frt.ocrb)) signal_frt(cpu, FRT_MATCH_B, MATCH_VECTOR);
    if (count > FRT_COUNT_MASK) signal_frt(cpu, FRT_OVERFLOW, OVERFLOW_VECTOR);
    // A restart drops the cycles beyond the match. A wrap keeps them: 0x1000020 becomes 0x20.
    frt.frc = restart ? 0 : count & FRT_COUNT_MASK;
}

} // namespace

uint8_t sh2_timer_read(const Sh2OnChip& chip, uint32_t reg) {
    const Sh2FreeRunningTimer& frt = chip.frt;
    switch (reg) {
    case SH2_TIER: return frt.tier | TIER_FIXED_ONES;
    case SH2_FTCSR: return frt.ftcsr;
    case SH2_FRCH:
    case SH2_FRCL: return count_byte(frt.frc, reg);
    case SH2_OCRH:
    case SH2_OCRL: return count_byte(frt.tocr & TOCR_SELECT_B ? frt.ocrb : frt.ocra, reg);
    case SH2_TCR: return frt.tcr;
    case SH2_TOCR: return frt.tocr | TOCR_FIXED_ONES;
    case SH2_ICRH:
    case SH2_ICRL: return count_byte(frt.icr, reg);
    case SH2_WTCSR: return chip.wdt.wtcsr;
    case SH2_WTCNT: return uint8_t(chip.wdt.wtcnt >> WDT_FRACTION);
    case SH2_RSTCSR: return chip.wdt.rstcsr;
    default: return chip.image[reg];
    }
}

void sh2_frt_write(Sh2FreeRunningTimer& frt, uint32_t reg, uint8_t value) {
    switch (reg) {
    case SH2_TIER: frt.tier = value & (FRT_CAPTURE | FRT_MATCH_A | FRT_MATCH_B | FRT_OVERFLOW); break;
    // A flag can be cleared by writing 0 but not set by writing 1; only the clear-on-A bit takes
    // either value. With FTCSR at 0x0A, writing 0xF7 gives 0x03: match A is cleared, overflow
    // stays, and bit 0 is set.
    case SH2_FTCSR: frt.ftcsr = value & (frt.ftcsr | FTCSR_CLEAR_ON_A); break;
    case SH2_FRCH:
    case SH2_FRCL: set_count_byte(frt.frc, reg, value); break;
    case SH2_OCRH:
    case SH2_OCRL: set_count_byte(frt.tocr & TOCR_SELECT_B ? frt.ocrb : frt.ocra, reg, value); break;
    case SH2_TCR:
        frt.tcr = value;
        frt.shift = FRT_CLOCK_SHIFTS[value & 3];
        break;
    case SH2_TOCR: frt.tocr = value; break;
    }
}

void sh2_watchdog_write(Sh2Watchdog& wdt, uint32_t reg, uint16_t value) {
    const uint8_t key = high_byte(value), data = low_byte(value);
    if (reg == SH2_WTCSR) {
        if (key == KEY_WTCSR)
            wdt.wtcsr = data;
        else
            wdt.wtcnt = data << WDT_FRACTION;
    } else if (key == KEY_RESET_MODE) {
        wdt.rstcsr = (wdt.rstcsr & RSTCSR_OVERFLOW) | (data & (RSTCSR_RESET | RSTCSR_MANUAL));
    } else if (!(data & RSTCSR_OVERFLOW)) {
        // Under any other key the data can do no more than clear the flag, by having bit 7 at 0.
        wdt.rstcsr &= ~RSTCSR_OVERFLOW;
    }
}

// The shift has to match a TCR whose clock bits are 0. The other fields of the free-running timer
// are left as they are.
void sh2_timers_reset(Sh2OnChip& chip) {
    chip.wdt = {};
    chip.frt.shift = FRT_CLOCK_SHIFTS[0];
    chip.frt.ocra = chip.frt.ocrb = 0xFFFF << FRT_FRACTION;
}

void sh2_frt_step(Sh2Context& cpu, uint32_t cycles) {
    Sh2FreeRunningTimer& frt = cpu.onchip.frt;
    // In 64 bits the shifted cycles cannot be cut off, and a sum beyond the 24-bit count still
    // shows as an overflow.
    const uint64_t count = frt.frc + (uint64_t(cycles) << frt.shift);
    if (passes(frt, count, frt.ocra) || passes(frt, count, frt.ocrb) || count > FRT_COUNT_MASK)
        return pass_frt_events(cpu, count);
    frt.frc = uint32_t(count);
}

void sh2_frt_input_capture(Sh2Context& cpu) {
    cpu.onchip.frt.icr = cpu.onchip.frt.frc;
    signal_frt(cpu, FRT_CAPTURE, CAPTURE_VECTOR);
}

void sh2_watchdog_step(Sh2Context& cpu, uint32_t cycles) {
    Sh2Watchdog& wdt = cpu.onchip.wdt;
    const uint64_t count = wdt.wtcnt + (uint64_t(cycles) << WDT_CLOCK_SHIFTS[wdt.wtcsr & 7]);
    const bool overflow = count >> WDT_FRACTION > UINT8_MAX;
    wdt.wtcnt = overflow ? 0 : uint32_t(count);
    if (!overflow) return;

    if (wdt.wtcsr & WTCSR_WATCHDOG_MODE) {
        if (wdt.rstcsr & RSTCSR_RESET) sh2_reset(cpu, wdt.rstcsr & RSTCSR_MANUAL);
        // The flag goes up after the reset, so it stands whatever the reset does to RSTCSR. In
        // this mode no interrupt is raised here.
        wdt.rstcsr |= RSTCSR_OVERFLOW;
    } else {
        wdt.wtcsr |= WTCSR_OVERFLOW;
        sh2_raise_onchip_interrupt(cpu, sh2_watchdog_level(cpu.onchip), vector_in(cpu.onchip, SH2_VCRWDT));
    }
}
