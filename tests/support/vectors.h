// Reads the third-party single-instruction cases under $VEXA_VECTORS: one processor state before and one
// after each instruction.
#pragma once

#include "base/paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct VectorByte {
    uint32_t address;
    uint8_t value;
    bool operator==(const VectorByte&) const = default;
};

struct VectorCase {
    std::string name;
    std::vector<uint32_t> registers_before;
    std::vector<VectorByte> ram_before;
    std::vector<uint32_t> registers_after;
    std::vector<VectorByte> ram_after;
    int cycles = 0;
    std::vector<VectorByte> port_reads;
    std::vector<VectorByte> port_writes;
};

// The fixture of every *_vectors suite: `using z80_vectors = VectorTest;`. It skips the test when
// $VEXA_VECTORS is unset.
struct VectorTest : testing::Test {
    void SetUp() override;

    static Path folder(std::string_view name);

    // Runs every case of every file in the folder. `run` returns what differs, or nothing for a case that
    // passes; the first few differences of each file are reported.
    static void run_cases(std::string_view folder_name,
                          const std::function<std::string(const VectorCase&)>& run);
};
