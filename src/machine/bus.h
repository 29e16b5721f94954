// The main 68000's bus: a table of handlers by address, the Genesis's own handlers, from which the add-ons'
// tables are built too, and the list of memories in which the processor finds its instructions.
#pragma once

#include "cpu/m68k/m68k.h"
#include "vdp/dma.h"

#include <array>
#include <cstdint>
#include <initializer_list>

constexpr uint32_t MD_RAM_SIZE = 64 * 1024;
alignas(16) extern std::array<uint8_t, MD_RAM_SIZE> md_ram; // Host words.

// Handlers take a 24-bit address, which for a word is even. A slot left as it is, is unmapped.
struct MdReadSlot {
    uint8_t (*byte)(uint32_t address) = [](uint32_t) -> uint8_t { return 0; };
    uint16_t (*word)(uint32_t address) = [](uint32_t) -> uint16_t { return 0; };
    uint8_t* memory = nullptr; // Where the handlers only read 512 KB of host words, the 68000 does so itself.
};

struct MdWriteSlot {
    void (*byte)(uint32_t address, uint8_t data) = [](uint32_t, uint8_t) {};
    void (*word)(uint32_t address, uint16_t data) = [](uint32_t, uint16_t) {};
};

constexpr uint32_t MD_READ_SLOT_SIZE = 512 * 1024;
constexpr uint32_t MD_WRITE_SLOT_SIZE = 1024 * 1024;

struct MdBusMap {
    std::array<MdReadSlot, 32> read;
    std::array<MdWriteSlot, 16> write;
};

// Its read slots 0 to 19 are the cartridge's first 512 KB chunks, with the SRAM window in slot 4, and its
// write slots 0 to 9 reach the SRAM. A chunk's handlers read that chunk in whichever slot they are put.
extern const MdBusMap md_bus_map_genesis;

// Bank registers and the add-ons change the live table as a game runs, also from inside a handler.
void md_bus_set_read_slot(unsigned index, const MdReadSlot& slot);
void md_bus_set_write_slot(unsigned index, const MdWriteSlot& slot);

// What every console of the family has, for an add-on to build on: the video chip's ports and work RAM.
MdBusMap md_bus_map_common();

uint8_t md_bus_read_byte(uint32_t address);
uint16_t md_bus_read_word(uint32_t address);
void md_bus_write_byte(uint32_t address, uint8_t data);
void md_bus_write_word(uint32_t address, uint16_t data);

// Where the main 68000 can run code. The first region that holds an address counts.
extern std::array<M68kFetchRegion, 7> md_fetch_regions;

// Lists up to three regions, and after them work RAM and the two of its mirrors in which games run code.
void md_set_fetch_regions(std::initializer_list<M68kFetchRegion> regions);

// The loaded image, from address 0.
M68kFetchRegion md_rom_fetch_region();

// Beyond the cartridge, the video chip's DMA reads work RAM wherever it is asked to.
std::optional<VdpDmaSource> md_dma_source(uint32_t address);

// Clears work RAM, resets the main 68000 with these fetch regions and makes `map` the live table. DMA then
// reads as `md_dma_source` says.
void md_setup_main_bus(const MdBusMap& map, std::initializer_list<M68kFetchRegion> regions);

// Once, at start-up.
void md_init_main_cpu();
