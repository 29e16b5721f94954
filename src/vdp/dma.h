// The video chip's DMA: transfers from the 68000's memory, fills and copies. Each happens at once; what
// lasts over the following lines is the busy bit and the bus time that the 68000 loses.
#pragma once

#include <cstdint>
#include <optional>

// A memory of host words that a transfer from the 68000's side reads, and the offset at which it starts.
struct VdpDmaSource {
    const uint8_t* memory;
    uint32_t size; // The offset runs on to here and wraps to 0.
    uint32_t offset;
    const uint16_t* word_order = nullptr; // Word indexes, for a memory that is not read in a straight line.
};

// Finds the memory behind a 68000 byte address beyond the cartridge's image, or none where a transfer reads
// nothing. Each console installs its own when it starts, and so the chip reads an add-on's memories too.
using VdpDmaSourceFinder = std::optional<VdpDmaSource> (*)(uint32_t address);
extern VdpDmaSourceFinder vdp_dma_find_source;

// The top two bits of register 23. While the upper one is clear, DMA reads the 68000's memory.
constexpr uint8_t VDP_DMA_OP_MASK = 0xC0;
constexpr uint8_t VDP_DMA_OP_FILL = 0x80;
constexpr uint8_t VDP_DMA_OP_COPY = 0xC0;
extern uint8_t vdp_dma_op;

// These run on as DMA works, while registers 19 to 23 keep what was written to them.
extern uint16_t vdp_dma_length;
extern uint32_t vdp_dma_source; // A word address.

// What an address set-up asks for. Only a fill stays here, waiting for the next write to the data port.
constexpr uint8_t VDP_DMA_TO_VRAM = 0x01;
constexpr uint8_t VDP_DMA_TO_CRAM = 0x02;
constexpr uint8_t VDP_DMA_TO_VSRAM = 0x03;
constexpr uint8_t VDP_DMA_TARGET_MASK = 0x03;
constexpr uint8_t VDP_DMA_FILL_ARMED = 0x04;
constexpr uint8_t VDP_DMA_WITHIN_VRAM = 0x08;
extern uint8_t vdp_dma_request;

// Words or bytes of the latest DMA whose time has not yet passed.
extern uint32_t vdp_dma_units_left;

// Lets one line of the running DMA pass. Returns the cycles that it takes from the main 68000.
int vdp_update_dma();

// For the ports and the reset.
void vdp_dma_reset();
void vdp_dma_start(uint8_t request);
void vdp_dma_fill(uint16_t data);
