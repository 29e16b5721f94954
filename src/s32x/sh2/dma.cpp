// The SH-2's DMA controller. A transfer runs to its end inside the call that starts it, either on its own
// or for as long as a device requests it.
#include "base/bits.h"
#include "s32x/sh2/peripherals.h"

#include <algorithm>

namespace {

constexpr uint32_t CHCR_ENABLE = 0x001;
constexpr uint32_t CHCR_ENDED = 0x002;
constexpr uint32_t CHCR_INTERRUPT = 0x004;
constexpr uint32_t CHCR_AUTO_REQUEST = 0x200;
constexpr int CHCR_SIZE_FIELD = 10;
constexpr int CHCR_SOURCE_FIELD = 12;
constexpr int CHCR_DESTINATION_FIELD = 14;

constexpr uint32_t SIZE_BLOCK = 3; // Sixteen bytes, moved as longs.
constexpr int LONGS_PER_BLOCK = 4;
constexpr uint32_t MODE_INCREMENT = 1;
constexpr uint32_t MODE_DECREMENT = 2;

constexpr uint32_t DMAOR_ENABLE = 0x1;
constexpr uint32_t DMAOR_ERRORS = SH2_DMAOR_NMI | 0x4;
constexpr uint32_t DMAOR_PRIORITY = 0x8;

// One end of a transfer.
struct Pointer {
    uint32_t address, before, after;

    Pointer(uint32_t start, uint32_t mode, uint32_t unit)
        : address(start), before(mode == MODE_DECREMENT ? unit : 0),
          after(mode == MODE_INCREMENT ? unit : 0) {}

    uint32_t advance() {
        const uint32_t current = address - before;
        address = current + after;
        return current;
    }

    void skip(int64_t units) { address += uint32_t(units) * (after - before); }
};

// Plain memory finds itself by the page, so an address that runs out of its page wraps inside it.
uint32_t within(uint32_t page, uint32_t address) {
    return page << 24 | (address & 0xFFFFFF);
}

// Moves units while `more` says so, given how many are left of the count. Returns what is left of TCR.
template <class Predicate>
int32_t transfer(Sh2Context& cpu, Sh2DmaChannel& channel, Predicate more) {
    const uint32_t size = bit_field(channel.chcr, CHCR_SIZE_FIELD, 2);
    const uint32_t size_index = std::min<uint32_t>(size, SH2_SIZE_INDEX<uint32_t>);
    const int64_t per_count = size == SIZE_BLOCK ? LONGS_PER_BLOCK : 1;
    Pointer source(channel.sar, bit_field(channel.chcr, CHCR_SOURCE_FIELD, 2), 1u << size_index);
    Pointer target(channel.dar, bit_field(channel.chcr, CHCR_DESTINATION_FIELD, 2), 1u << size_index);
    const uint32_t source_page = sh2_page(channel.sar), target_page = sh2_page(channel.dar);
    const Sh2ReadHandler read = cpu.pages.read[size_index][source_page];
    const Sh2WriteHandler write = cpu.pages.write[size_index][target_page];

    Sh2DmaController& dmac = cpu.onchip.dmac;
    const int64_t units = int32_t(channel.tcr) * per_count;
    int64_t left = units;
    channel.tcr = 0;
    dmac.busy = true;
    do {
        channel.served = false;
        const uint32_t value = read(cpu, within(source_page, source.advance()));
        write(cpu, within(target_page, target.advance()), value);
    } while (more(--left) && units - left < SH2_DMA_FREE_UNITS);
    dmac.busy = false;

    // By now the transfer has gone several times round any memory. The rest, up to 64 million units, would
    // only hold the host up, so it is counted without being moved.
    if (units - left == SH2_DMA_FREE_UNITS && left > 0) {
        source.skip(left);
        target.skip(left);
        left = 0;
    }

    dmac.units_moved += uint64_t(units - left);
    if (sh2_dma_is_runaway(dmac)) sh2_add_cycles(cpu, units - left);
    channel.sar = source.address;
    channel.dar = target.address;
    return int32_t(left > 0 ? (left + per_count - 1) / per_count : left / per_count);
}

// Whatever asked for the transfer, IE has its end interrupt.
void end(Sh2Context& cpu, Sh2DmaChannel& channel) {
    channel.chcr |= CHCR_ENDED;
    if (channel.chcr & CHCR_INTERRUPT)
        sh2_raise_onchip_interrupt(cpu, sh2_dma_level(cpu.onchip), uint8_t(channel.vcrdma));
}

void run_automatic(Sh2Context& cpu, Sh2DmaChannel& channel) {
    transfer(cpu, channel, [](int64_t left) { return left > 0; });
    channel.tcr = 0;
    end(cpu, channel);
}

// The count does not stop a transfer that takes its device's data, since the request will. Any other
// would never make the device drop it.
void run_requested(Sh2Context& cpu, Sh2DmaChannel& channel) {
    const int32_t left =
        transfer(cpu, channel, [&](int64_t left) { return channel.request && (left > 0 || channel.served); });
    channel.tcr = uint32_t(left);
    if (left <= 0) end(cpu, channel);
}

// A transfer that writes to the controller's own registers starts no other.
void start_if_ready(Sh2Context& cpu, Sh2DmaChannel& channel) {
    const Sh2DmaController& dmac = cpu.onchip.dmac;
    if (dmac.busy || (dmac.dmaor & (DMAOR_ENABLE | DMAOR_ERRORS)) != DMAOR_ENABLE) return;
    if (!(channel.chcr & CHCR_ENABLE) || channel.tcr == 0) return;
    if (!(channel.chcr & CHCR_AUTO_REQUEST)) {
        if (channel.request) run_requested(cpu, channel);
    } else if (!(channel.chcr & CHCR_ENDED)) {
        run_automatic(cpu, channel);
    }
}

} // namespace

void sh2_dma_write_control(Sh2Context& cpu, int index, uint32_t value) {
    Sh2DmaChannel& channel = cpu.onchip.dmac.channels[index];
    channel.chcr = value & (channel.chcr | ~CHCR_ENDED);
    start_if_ready(cpu, channel);
}

void sh2_dma_write_operation(Sh2Context& cpu, uint32_t value) {
    Sh2DmaController& dmac = cpu.onchip.dmac;
    dmac.dmaor = value & ((dmac.dmaor & DMAOR_ERRORS) | DMAOR_ENABLE | DMAOR_PRIORITY);
    for (Sh2DmaChannel& channel : dmac.channels)
        start_if_ready(cpu, channel);
}

void sh2_set_dreq(Sh2Context& cpu, int index, bool request) {
    Sh2DmaChannel& channel = cpu.onchip.dmac.channels[index];
    channel.request = request;
    start_if_ready(cpu, channel);
}
