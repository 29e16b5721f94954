// The fuzz targets: one for each kind of file that a player opens, and one for each console's programs.
// Inputs that have shown a fault are kept in inputs/, in a folder of their target's name.
#pragma once

#include "fuzz/dice.h"

struct FuzzTarget {
    std::string_view name;
    void (*run)(Dice& dice);
    std::vector<Bytes> (*seeds)(); // Sound inputs for the fuzzer to start from.
};

std::span<const FuzzTarget> fuzz_targets();
