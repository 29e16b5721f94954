// Runs each fuzz target on its seeds, and on the inputs with which it once found a fault. Most of those
// faults show only under the sanitizers.
#include "fuzz/harness.h"
#include "support/folders.h"

#include <gtest/gtest.h>

class fuzz_replay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(fuzz_replay, survives_its_inputs) {
    const FuzzTarget& target = GetParam();
    for (const Bytes& seed : target.seeds())
        fuzz_run(target, seed);

    std::error_code none_kept;
    const Path kept = source_dir() / "tools/fuzz/inputs" / target.name;
    for (const auto& file : std::filesystem::directory_iterator(kept, none_kept))
        fuzz_run(target, read_bytes(file));
}

INSTANTIATE_TEST_SUITE_P(, fuzz_replay, testing::ValuesIn(fuzz_targets().begin(), fuzz_targets().end()),
                         [](const auto& test) { return std::string(test.param.name); });
