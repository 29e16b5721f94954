// What the SH-2's core and its on-chip modules ask of each other.
// Nothing outside the processor needs any of it.
#pragma once

#include "s32x/sh2/sh2.h"

// The registers' places in the image.
enum Sh2OnChipRegister : uint32_t {
    SH2_TIER = 0x010,
    SH2_FTCSR = 0x011,
    SH2_FRCH = 0x012,
    SH2_FRCL = 0x013,
    SH2_OCRH = 0x014,
    SH2_OCRL = 0x015,
    SH2_TCR = 0x016,
    SH2_TOCR = 0x017,
    SH2_ICRH = 0x018,
    SH2_ICRL = 0x019,
    SH2_IPRB = 0x060,
    SH2_VCRC = 0x066,
    SH2_VCRD = 0x068,
    SH2_WTCSR = 0x080,
    SH2_WTCNT = 0x081,
    SH2_RSTCSR_WRITE = 0x082,
    SH2_RSTCSR = 0x083,
    SH2_IPRA = 0x0E2,
    SH2_VCRWDT = 0x0E4,
    SH2_DVSR = 0x100,
    SH2_DVDNT = 0x104,
    SH2_DVCR = 0x108,
    SH2_VCRDIV = 0x10C,
    SH2_DVDNTH = 0x110,
    SH2_DVDNTL = 0x114,
    SH2_DVDNTH_COPY = 0x118,
    SH2_DVDNTL_COPY = 0x11C,
    SH2_BARA = 0x140,
    SH2_BAMRA = 0x144,
    SH2_SAR0 = 0x180,
    SH2_DAR0 = 0x184,
    SH2_TCR0 = 0x188,
    SH2_CHCR0 = 0x18C,
    SH2_SAR1 = 0x190,
    SH2_DAR1 = 0x194,
    SH2_TCR1 = 0x198,
    SH2_CHCR1 = 0x19C,
    SH2_VCRDMA0 = 0x1A0,
    SH2_VCRDMA1 = 0x1A4,
    SH2_DMAOR = 0x1B0,
    SH2_BCR1 = 0x1E0,
};

constexpr uint8_t SH2_WTCSR_ENABLE = 0x20;
constexpr uint32_t SH2_DMAOR_NMI = 0x2;

// The interrupt levels that IPRA and IPRB give the modules.
inline int sh2_dma_level(const Sh2OnChip& chip) {
    return chip.image[SH2_IPRA] & 15;
}

inline int sh2_watchdog_level(const Sh2OnChip& chip) {
    return chip.image[SH2_IPRA + 1] >> 4;
}

inline int sh2_frt_level(const Sh2OnChip& chip) {
    return chip.image[SH2_IPRB] & 15;
}

extern const Sh2Handlers SH2_ONCHIP_HANDLERS;

void sh2_onchip_reset(Sh2OnChip& chip);

// The timers' registers as bytes. Any other reads as it was written.
uint8_t sh2_timer_read(const Sh2OnChip& chip, uint32_t reg);
void sh2_frt_write(Sh2FreeRunningTimer& frt, uint32_t reg, uint8_t value);
void sh2_watchdog_write(Sh2Watchdog& wdt, uint32_t reg, uint16_t value);

void sh2_timers_reset(Sh2OnChip& chip);
void sh2_frt_step(Sh2Context& cpu, uint32_t cycles);
void sh2_watchdog_step(Sh2Context& cpu, uint32_t cycles);

// Transfers take no time until they have moved more in a frame than the real bus could. Beyond that each
// unit costs a cycle, so that a runaway program cannot keep the host in one frame without end.
constexpr uint32_t SH2_DMA_FREE_UNITS = 1 << 20;

inline bool sh2_dma_is_runaway(const Sh2DmaController& dmac) {
    return dmac.units_moved > SH2_DMA_FREE_UNITS;
}

void sh2_dma_write_control(Sh2Context& cpu, int channel, uint32_t value);
void sh2_dma_write_operation(Sh2Context& cpu, uint32_t value);
