// Compares either Z80 with the third-party cases, after its known differences from the real chip have been
// applied to them.
#pragma once

#include "cpu/z80/registers.h"
#include "support/vectors.h"

#include <span>

// The order of a case's registers. R, WZ and Q exist in neither Z80 and are never compared.
struct Z80Vector {
    enum Register { PC, SP, AF, BC, DE, HL, IX, IY, AF2, BC2, DE2, HL2, I, R, IFF1, IFF2, IM, COUNT };
};

struct Z80Expectation : VectorCase {
    uint8_t ignored_flags = 0;
    bool skipped = false;

    bool repeats() const { return registers_after[Z80Vector::PC] == registers_before[Z80Vector::PC]; }

    // Expects these flags to have the values that they have in `source`.
    void set_flags(uint8_t flags, uint32_t source);
    void keep_flags(uint8_t flags) { set_flags(flags, registers_before[Z80Vector::AF]); }

    // Expects an instruction of that many bytes and cycles that does nothing.
    void do_nothing(int length, int cost);
};

struct Z80Difference {
    const char* opcodes; // Shell patterns for the opcode bytes in a case's name, separated by spaces.
    void (*apply)(Z80Expectation&);
};

// What a Z80 has made of a case.
struct Z80Outcome {
    Z80Registers registers;
    bool iff1, iff2;
    int im;
    int cycles;
    std::vector<VectorByte> port_writes; // With 8-bit port numbers.
};

Z80Registers z80_vector_registers(const VectorCase& vector);

// Puts the case's bytes into the zeroed 64 KB of memory, calls `run` and returns what differs.
// It leaves the memory zeroed.
std::string z80_vector_check(const VectorCase& vector, std::span<const Z80Difference> differences,
                             std::span<uint8_t> memory, Z80Outcome (*run)(const VectorCase&));

// The results of roms/z80/workload.c as the host computes them, and as a Z80 has left them in its memory.
std::vector<uint32_t> z80_workload_on_host();
std::vector<uint32_t> z80_workload_results(std::span<const uint8_t> memory);
