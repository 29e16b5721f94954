// The benchmark of the 68000: compiled C in a ROM, with its variables in work RAM, run in slices of one
// scanline. It takes a number of rounds and prints how many instructions they were.
#include "base/files.h"
#include "cpu/m68k/m68k.h"

#include <cstdlib>

namespace {

constexpr uint32_t CYCLES_PER_LINE = 488;

std::array<uint8_t, M68K_PAGE_SIZE> work_ram;

// Returns the number of slices that the program takes.
long count_slices(M68kContext& cpu, uint32_t cycles_per_slice) {
    long slices = 0;
    m68k_reset(cpu);
    m68k_take_cycle_counter(cpu);
    while (m68k_execute(cpu, cpu.cycle_counter + cycles_per_slice) == M68K_EXEC_DONE)
        ++slices;
    return slices;
}

} // namespace

int main(int argc, char** argv) {
    auto rom = file_read(Path(argv[0]).parent_path() / "roms/tests/m68k_workload.bin", M68K_PAGE_SIZE);
    if (argc != 2 || !rom || rom->size() != M68K_PAGE_SIZE) {
        std::fputs("usage: build/m68k-bench ROUNDS, with build/roms/ built\n", stderr);
        return EXIT_FAILURE;
    }
    swap_host_words(*rom);
    const M68kFetchRegion regions[] = {{0, M68K_PAGE_SIZE - 1, rom->data()}, {}};

    M68kContext& cpu = m68k_main_context;
    cpu.super_maps = {regions};
    m68k_build_dispatch_table();
    m68k_map_direct(cpu, 0, M68K_PAGE_SIZE - 1, *rom, M68kDirect::Read);
    m68k_map_direct(cpu, M68K_MAIN_FAST_RAM_START, M68K_ADDRESS_MASK, work_ram, M68kDirect::ReadWrite);

    const long per_round = count_slices(cpu, 1);
    long instructions = 0;
    for (int rounds = std::atoi(argv[1]); rounds > 0; --rounds, instructions += per_round)
        count_slices(cpu, CYCLES_PER_LINE);
    std::printf("instructions=%ld\n", instructions);
}
