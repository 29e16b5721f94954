// The benchmark of the Genesis Z80: compiled C in the sound RAM, run in slices of one scanline.
// It takes a number of rounds and prints how many instructions they were.
#include "base/files.h"
#include "cpu/z80/z80.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int CYCLES_PER_LINE = 228;

Z80Context context;
std::array<uint8_t, Z80_FAST_RAM_SIZE> ram;

// Returns the number of slices that the program takes.
long run_program(int cycles_per_slice) {
    long slices = 0;
    z80_reset(context);
    for (; !(context.status & Z80_STATUS_HALTED); ++slices)
        z80_execute(context, context.cycle_counter + cycles_per_slice);
    return slices;
}

} // namespace

int main(int argc, char** argv) {
    const auto program = file_read(Path(argv[0]).parent_path() / "roms/tests/z80_workload.bin", ram.size());
    if (argc != 2 || !program) {
        std::fputs("usage: build/z80-bench ROUNDS, with build/roms/ built\n", stderr);
        return EXIT_FAILURE;
    }
    std::ranges::copy(*program, ram.begin());
    z80_init(context);
    z80_map_fast_ram(context, ram);
    z80_map_fetch(context, 0, Z80_FAST_RAM_SIZE / Z80_PAGE_SIZE - 1, ram.data());

    const long instructions = run_program(1);
    const int rounds = std::atoi(argv[1]);
    for (int round = 0; round < rounds; ++round)
        run_program(CYCLES_PER_LINE);
    std::printf("instructions=%ld\n", instructions * rounds);
}
