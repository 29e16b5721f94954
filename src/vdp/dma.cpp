// The video chip's DMA. The data moves as soon as a transfer starts; its length is then paid off line by
// line at the rate that the chip's free memory slots allow.
#include "vdp/dma.h"

#include "base/bits.h"
#include "common/game.h"
#include "cpu/m68k/m68k.h"
#include "vdp/memory.h"

#include <algorithm>

VdpDmaSourceFinder vdp_dma_find_source = [](uint32_t) -> std::optional<VdpDmaSource> { return std::nullopt; };
uint8_t vdp_dma_op;
uint16_t vdp_dma_length;
uint32_t vdp_dma_source;
uint8_t vdp_dma_request;
uint32_t vdp_dma_units_left;

namespace {

enum RateKind { RATE_TO_VRAM, RATE_TO_CRAM_OR_VSRAM, RATE_FILL, RATE_COPY };
RateKind rate_kind;

// Units a line: by whether the chip is drawing, the screen's width and the kind.
constexpr uint32_t RATES[2][2][4] = {
    {{83, 167, 166, 83}, {102, 205, 204, 102}},
    {{8, 16, 15, 8}, {9, 18, 17, 9}},
};

constexpr uint32_t SOURCE_MASK = 0x7FFFFF;
constexpr uint32_t ROM_WINDOW_SIZE = 0x400000;

// The place in its memory that a transfer has reached.
struct Source : VdpDmaSource {
    void advance(uint32_t bytes) {
        offset += bytes;
        if (offset == size) offset = 0;
    }

    uint16_t next_word() {
        const uint16_t word = load_host16(memory + (word_order ? word_order[offset / 2] * 2 : offset));
        advance(2);
        return word;
    }
};

std::optional<Source> find_source(uint32_t address) {
    if (address < rom_size) return Source{{rom_buffer.data(), MD_ROM_BUFFER_SIZE, address % ROM_WINDOW_SIZE}};
    if (const auto found = vdp_dma_find_source(address)) return Source{*found};
    return std::nullopt;
}

template <class Store>
void transfer_words(Source source, uint32_t words, Store store) {
    const uint8_t increment = vdp_regs[VDP_REG_INCREMENT];
    uint16_t address = vdp_port_address;
    for (; words > 0; --words, address += increment)
        store(address, source.next_word());
    vdp_port_address = address;
}

void transfer_to_vram(Source source, uint32_t words) {
    vdp_vram_dirty = VDP_VRAM_WRITTEN;
    if (source.word_order || vdp_regs[VDP_REG_INCREMENT] != 2 || vdp_port_address % 2 != 0)
        return transfer_words(source, words, vdp_store_vram_word);

    // Nearly every transfer is a plain block, broken only where one of the two memories wraps.
    for (uint32_t left = words * 2; left > 0;) {
        const uint32_t bytes =
            std::min({left, source.size - source.offset, VDP_VRAM_SIZE - vdp_port_address});
        std::copy_n(source.memory + source.offset, bytes, &vdp_vram[vdp_port_address]);
        source.advance(bytes);
        vdp_port_address += bytes;
        left -= bytes;
    }
}

template <uint32_t size, void (*store)(uint32_t address, uint16_t word)>
void transfer_to_table(Source source, uint32_t words) {
    vdp_port_address %= size;
    transfer_words(source, words, store);
}

void become_busy(RateKind kind, uint32_t units) {
    rate_kind = kind;
    vdp_dma_units_left = units;
    vdp_dma_length = 0;
    vdp_status |= VDP_STATUS_DMA;
}

void transfer_from_68000(uint8_t target) {
    const std::optional<Source> source = find_source(vdp_dma_source * 2);
    if (!source) return;

    const uint32_t words = vdp_dma_length;
    switch (target) {
    case VDP_DMA_TO_VRAM: transfer_to_vram(*source, words); break;
    case VDP_DMA_TO_CRAM: transfer_to_table<VDP_CRAM_SIZE, vdp_store_cram_word>(*source, words); break;
    case VDP_DMA_TO_VSRAM: transfer_to_table<VDP_VSRAM_SIZE, vdp_store_vsram_word>(*source, words); break;
    default: return;
    }
    vdp_dma_source = (vdp_dma_source + words) & SOURCE_MASK;
    become_busy(target == VDP_DMA_TO_VRAM ? RATE_TO_VRAM : RATE_TO_CRAM_OR_VSRAM, words);
    m68k_consume_cycles(m68k_main_context, vdp_update_dma());
}

// The chip's own byte accesses reach the other half of each word than the 68000 would see there.
uint8_t& internal_byte(uint16_t address) {
    return vdp_vram[address ^ 1 ^ HOST_BYTE_XOR];
}

void copy_within_vram() {
    const uint8_t increment = vdp_regs[VDP_REG_INCREMENT];
    uint16_t from = uint16_t(vdp_dma_source);
    uint16_t to = vdp_port_address;
    for (uint32_t left = vdp_dma_length; left > 0; --left, to += increment)
        internal_byte(to) = internal_byte(from++);
    vdp_dma_source = from;
    vdp_port_address = to;
    vdp_vram_dirty = VDP_VRAM_WRITTEN;
    become_busy(RATE_COPY, vdp_dma_length);
}

} // namespace

void vdp_dma_reset() {
    vdp_dma_op = 0;
    vdp_dma_request = 0;
    vdp_dma_units_left = 0;
    rate_kind = RATE_TO_VRAM;
}

void vdp_dma_start(uint8_t request) {
    const bool enabled = vdp_regs[VDP_REG_MODE2] & VDP_MODE2_DMA;
    if (enabled && vdp_dma_op == VDP_DMA_OP_FILL && (request & VDP_DMA_FILL_ARMED)) {
        vdp_dma_request = request;
    } else if (!enabled || vdp_dma_length == 0 || vdp_dma_op == VDP_DMA_OP_FILL) {
        vdp_dma_request = 0;
    } else if (vdp_dma_op == VDP_DMA_OP_COPY) {
        copy_within_vram();
    } else {
        vdp_dma_request = 0;
        transfer_from_68000(request & VDP_DMA_TARGET_MASK);
    }
}

void vdp_dma_fill(uint16_t data) {
    const uint32_t length = vdp_dma_length != 0 ? vdp_dma_length : 0xFFFF;
    const uint8_t increment = vdp_regs[VDP_REG_INCREMENT];
    uint16_t address = vdp_port_address;

    // The word that sets the fill off is itself written, and only its high byte is repeated.
    internal_byte(address ^ 1) = low_byte(data);
    for (uint32_t count = 0; count <= length; ++count, address += increment)
        internal_byte(address) = high_byte(data);

    vdp_port_address = address;
    vdp_dma_request = 0;
    vdp_vram_dirty = VDP_VRAM_WRITTEN;
    become_busy(RATE_FILL, length);
}

int vdp_update_dma() {
    const bool drawing = vdp_line < vdp_visible_lines && (vdp_regs[VDP_REG_MODE2] & VDP_MODE2_DISPLAY);
    const bool h40 = vdp_regs[VDP_REG_MODE4] & VDP_MODE4_H40;
    const uint32_t rate = RATES[drawing][h40][rate_kind];

    // Fills and copies stay inside the chip and leave the bus to the 68000.
    const uint32_t line_cycles = rate_kind == RATE_FILL || rate_kind == RATE_COPY ? 0 : main_cycles_per_line;
    if (vdp_dma_units_left > rate) {
        vdp_dma_units_left -= rate;
        return int(line_cycles);
    }
    const uint32_t cycles = (line_cycles << 16) / rate * vdp_dma_units_left >> 16;
    vdp_dma_units_left = 0;
    vdp_status &= ~VDP_STATUS_DMA;
    return int(cycles);
}
