// The benchmark of the SH-2: sorting, calls and arithmetic in RAM, run in the 32X's slices.
// It takes a number of rounds and prints how many instructions they were.
#include "base/files.h"
#include "s32x/sh2/sh2.h"

#include <cstdlib>

namespace {

constexpr size_t RAM_SIZE = 0x10000;
constexpr uint32_t SLICE_CYCLES = 252;

Sh2Context cpu;

// A slice of one cycle runs one instruction, or a branch with its slot, which this counts as one.
long count_slices(uint32_t cycles) {
    long slices = 0;
    for (sh2_reset(cpu, false); cpu.status == 0; slices++)
        sh2_execute(cpu, cpu.cycle_counter + cycles);
    return slices;
}

} // namespace

int main(int argc, char** argv) {
    auto ram = file_read(Path(argv[0]).parent_path() / "roms/tests/sh2_workload.bin", RAM_SIZE);
    if (argc != 2 || !ram) {
        std::fputs("usage: build/sh2-bench ROUNDS, with build/roms/ built\n", stderr);
        return EXIT_FAILURE;
    }
    ram->resize(RAM_SIZE);
    sh2_init(cpu, false);
    sh2_map_ram(cpu, 0, *ram);
    cpu.fetch_regions = {{0, *ram}};

    const long per_round = count_slices(1);
    long instructions = 0;
    for (int rounds = std::atoi(argv[1]); rounds > 0; rounds--, instructions += per_round)
        count_slices(SLICE_CYCLES);
    std::printf("instructions=%ld\n", instructions);
}
