// A 68000 on a board with nothing but 16 MB of memory, all of it executable and behind a bus that keeps a
// log.
#pragma once

#include "base/bytes.h"
#include "cpu/m68k/m68k.h"

#include <functional>
#include <ostream>

constexpr uint16_t NOP = 0x4E71;

struct BusAccess {
    char kind; // 'r' and 'w' for bytes, 'R' and 'W' for words.
    uint32_t address;
    bool operator==(const BusAccess&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const BusAccess& access);

// There is one at a time, since bus handlers are plain functions.
struct Board {
    static constexpr uint32_t START = 0x1000;
    static constexpr uint32_t STACK = 0x8000;

    // The processor has been reset to NOPs at START, and each vector leads to NOPs of its own.
    explicit Board(M68kInstance instance);

    static constexpr uint32_t handler(unsigned vector) { return 0x10000 + 0x100 * vector; }

    uint8_t& byte(uint32_t address) { return memory[(address & M68K_ADDRESS_MASK) ^ HOST_BYTE_XOR]; }
    uint16_t word(uint32_t address);
    uint32_t long_word(uint32_t address);
    void put(uint32_t address, const std::vector<uint16_t>& words);

    // Lets the processor reach the top of the memory without the bus, as in the console.
    void map_work_ram();

    // Runs for some cycles from now, and returns the execution's result.
    uint32_t run(uint32_t cycles) { return m68k_execute(cpu, cpu.cycle_counter + cycles); }
    // Runs one instruction, and returns its time.
    uint32_t step();

    uint16_t stacked_sr() { return word(cpu.a[7]); }
    uint32_t stacked_pc() { return long_word(cpu.a[7] + 2); }

    Bytes memory = Bytes(M68K_ADDRESS_MASK + 1);
    std::array<M68kFetchRegion, 4> regions;
    M68kContext& cpu;
    std::vector<BusAccess> accesses;
    std::function<void()> on_access;
    uint8_t still_requested = 0; // The next answer to an interrupt acknowledge.
};
