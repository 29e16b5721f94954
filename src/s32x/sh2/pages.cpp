// The SH-2's page tables: mapping handlers or plain memory into a page, and the handlers of plain memory,
// which serve DMA, exceptions and whatever an instruction does not reach directly.
#include "base/bytes.h"
#include "s32x/sh2/sh2.h"

namespace {

uint32_t read_nothing(Sh2Context&, uint32_t) {
    return 0;
}

void write_nothing(Sh2Context&, uint32_t, uint32_t) {}

// A misaligned access at the end of a memory goes on at its start.
template <class T>
uint32_t read_memory(Sh2Context& cpu, uint32_t address) {
    const uint32_t page = sh2_page(address), mask = cpu.pages.mask[page];
    const uint8_t* memory = cpu.pages.memory[page];
    sh2_wait(cpu, cpu.pages.read_wait[SH2_SIZE_INDEX<T>][page]);
    if (address % sizeof(T) == 0) return load<T, std::endian::big>(memory + (address & mask));
    uint32_t value = 0;
    for (uint32_t i = 0; i < sizeof(T); i++)
        value = value << 8 | memory[(address + i) & mask];
    return value;
}

template <class T>
void write_memory(Sh2Context& cpu, uint32_t address, uint32_t value) {
    const uint32_t page = sh2_page(address), mask = cpu.pages.mask[page];
    uint8_t* memory = cpu.pages.memory[page];
    if (address % sizeof(T) == 0) return store<T, std::endian::big>(memory + (address & mask), T(value));
    for (uint32_t i = sizeof(T); i-- > 0; value >>= 8)
        memory[(address + i) & mask] = uint8_t(value);
}

constexpr Sh2Handlers MEMORY_HANDLERS{
    {read_memory<uint8_t>, read_memory<uint16_t>, read_memory<uint32_t>},
    {write_memory<uint8_t>, write_memory<uint16_t>, write_memory<uint32_t>},
};

} // namespace

constexpr Sh2Handlers SH2_UNMAPPED{
    {read_nothing, read_nothing, read_nothing},
    {write_nothing, write_nothing, write_nothing},
};

void sh2_map_handlers(Sh2Context& cpu, uint32_t page, const Sh2Handlers& handlers) {
    for (size_t size = 0; size < handlers.read.size(); size++) {
        cpu.pages.read[size][page] = handlers.read[size];
        cpu.pages.write[size][page] = handlers.write[size];
    }
    cpu.pages.read_limit[page] = cpu.pages.write_limit[page] = 0;
}

void sh2_map_rom(Sh2Context& cpu, uint32_t page, std::span<uint8_t> memory, const Sh2BySize<int>& waits) {
    sh2_map_handlers(cpu, page, {MEMORY_HANDLERS.read, SH2_UNMAPPED.write});
    cpu.pages.memory[page] = memory.data();
    cpu.pages.mask[page] = uint32_t(memory.size() - 1);
    cpu.pages.read_limit[page] = uint32_t(memory.size() - sizeof(uint32_t) + 1);
    for (size_t size = 0; size < waits.size(); size++)
        cpu.pages.read_wait[size][page] = waits[size];
}

void sh2_map_ram(Sh2Context& cpu, uint32_t page, std::span<uint8_t> memory) {
    sh2_map_rom(cpu, page, memory, {});
    for (size_t size = 0; size < MEMORY_HANDLERS.write.size(); size++) {
        cpu.pages.write[size][page] = MEMORY_HANDLERS.write[size];
        cpu.pages.write_mask[size][page] = cpu.pages.mask[page];
    }
    cpu.pages.write_limit[page] = cpu.pages.read_limit[page];
    cpu.pages.handles_zero_bytes[page] = false;
}

void sh2_map_stores(Sh2Context& cpu, uint32_t page, std::span<uint8_t> memory,
                    const Sh2BySize<uint32_t>& masks) {
    cpu.pages.memory[page] = memory.data();
    for (size_t size = 0; size < masks.size(); size++)
        cpu.pages.write_mask[size][page] = masks[size];
    cpu.pages.write_limit[page] = uint32_t(memory.size());
    cpu.pages.handles_zero_bytes[page] = true;
}
