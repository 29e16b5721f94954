// An SH-2 on its own, with 64 KB of RAM at address 0 that holds its vectors, its program and its stack.
// Every vector leads to a handler of its own that sleeps.
#pragma once

#include "base/bytes.h"
#include "s32x/sh2/sh2.h"

#include <gtest/gtest.h>

struct Sh2Test : testing::Test {
    static constexpr uint32_t HANDLERS = 0x400, PROGRAM = 0x1000, DATA = 0x8000, STACK = 0xF000,
                              RAM_SIZE = 0x10000;
    static constexpr uint16_t NOP = 0x0009, SLEEP = 0x001B, RTE = 0x002B;
    using Code = std::vector<uint16_t>;

    Sh2Context cpu;
    Bytes ram = Bytes(RAM_SIZE);

    Sh2Test() {
        sh2_init(cpu, false);
        sh2_map_ram(cpu, 0, ram);
        cpu.fetch_regions = {{0, ram}};
        for (uint32_t vector = 0; vector < 256; vector++) {
            store_be32(&ram[vector * 4], handler(vector));
            put(handler(vector), {SLEEP});
        }
        store_be32(&ram[0], PROGRAM);
        store_be32(&ram[4], STACK);
        start({SLEEP});
    }

    static uint32_t handler(uint32_t vector) { return HANDLERS + vector * 8; }

    void put(uint32_t address, const Code& code) {
        for (size_t i = 0; i < code.size(); i++)
            store_be16(&ram[address + i * 2], code[i]);
    }

    // Resets the processor on a program, with interrupts open.
    void start(const Code& code) {
        put(PROGRAM, code);
        sh2_enable(cpu);
        sh2_reset(cpu, false);
        cpu.imask = 0;
    }

    // Returns the cycles that have passed.
    uint32_t run(uint32_t cycles) {
        sh2_clear_cycle_counter(cpu);
        sh2_execute(cpu, cycles);
        return cpu.cycle_counter;
    }

    uint32_t step() { return run(1); }
    uint32_t long_at(uint32_t address) const { return load_be32(&ram[address]); }
};
