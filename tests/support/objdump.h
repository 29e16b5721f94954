// What GNU objdump makes of raw code: an independent account of the processors' instruction sets.
// A run that fails fails the test.
#pragma once

#include "base/bytes.h"

#include <string>

struct ListedInstruction {
    uint32_t address;
    uint32_t length;
    std::string text; // The mnemonic and the operands; empty for a word that is no instruction.
};

// The instructions that start at the multiples of `slot`. `tool` is an objdump with its choice of processor.
std::vector<ListedInstruction> objdump(std::string_view tool, ByteView image, uint32_t slot);

// All 65,536, in order from address 0.
std::vector<ListedInstruction> objdump_sh2_opcodes();
