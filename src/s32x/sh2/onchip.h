// The state of the SH7604's on-chip modules: the free-running and watchdog timers, the division unit and
// the DMA controller. A program reaches them through the registers from 0xFFFFFE00 on.
#pragma once

#include <array>
#include <cstdint>

constexpr uint32_t SH2_ONCHIP_BASE = 0xFFFFFE00;
constexpr uint32_t SH2_ONCHIP_SIZE = 0x200;

// The counts carry eight bits of fraction, so that a prescaled clock loses nothing between slices.
struct Sh2FreeRunningTimer {
    uint32_t frc, ocra, ocrb, icr;
    uint8_t tier, ftcsr, tcr, tocr;
    uint8_t shift; // One cycle adds 1 << shift to the count.
};

struct Sh2Watchdog {
    uint32_t wtcnt; // With sixteen bits of fraction.
    uint8_t wtcsr, rstcsr;
};

struct Sh2DivisionUnit {
    uint32_t dvcr, dvsr, dvdnth, dvdntl, vcrdiv;
};

struct Sh2DmaChannel {
    uint32_t sar, dar, tcr, chcr, vcrdma;
    bool request; // The DREQ line.
    bool served;  // The device on that line has handed over the unit being moved.
};

struct Sh2DmaController {
    std::array<Sh2DmaChannel, 2> channels;
    uint32_t dmaor;
    bool busy;
    uint64_t units_moved; // Since sh2_clear_cycle_counter.
};

struct Sh2OnChip {
    std::array<uint8_t, SH2_ONCHIP_SIZE> image; // The registers as they were written, big-endian.
    Sh2FreeRunningTimer frt;
    Sh2Watchdog wdt;
    Sh2DivisionUnit divu;
    Sh2DmaController dmac;
    uint32_t break_address, break_mask;
    uint32_t bcr1;
};
