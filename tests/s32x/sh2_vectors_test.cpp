// The SH-2 against the third-party cases. It has no known differences from them.
// Their memory is flat, so every page leads to one map, and code runs from a copy of the bytes around it.
#include "s32x/sh2/sh2.h"
#include "support/vectors.h"

#include <map>
#include <sstream>

namespace {

// Being ordered by address, it can be compared with a case's list of bytes element by element.
std::map<uint32_t, uint8_t> memory;

template <int size>
uint32_t read_flat(Sh2Context&, uint32_t address) {
    uint32_t value = 0;
    for (int i = 0; i < size; i++) {
        // Looking up with find leaves the map as it is. Indexing would add a zero byte for an
        // address that was only read, and the comparison of memory would count it as a difference.
        const auto found = memory.find(address + i);
        value = value << 8 | (found == memory.end() ? 0 : found->second);
    }
    return value;
}

template <int size>
void write_flat(Sh2Context&, uint32_t address, uint32_t value) {
    for (int i = size; i-- > 0; value >>= 8)
        memory[address + i] = uint8_t(value);
}

std::vector<uint32_t> registers_of(const Sh2Context& cpu) {
    std::vector<uint32_t> values(cpu.r.begin(), cpu.r.end());
    // The order is that of the cases' register lists: 16 is the pc, 17 SR, then GBR, VBR, MACH,
    // MACL and PR. load_registers relies on the same indices.
    values.insert(values.end(), {cpu.pc, sh2_get_sr(cpu), cpu.gbr, cpu.vbr, cpu.mach, cpu.macl, cpu.pr});
    return values;
}

void load_registers(Sh2Context& cpu, const std::vector<uint32_t>& values) {
    std::copy_n(values.begin(), cpu.r.size(), cpu.r.begin());
    // The lead is added only on setting. cpu.pc reads back as the plain address, so registers_of
    // takes it unchanged.
    sh2_set_pc(cpu, values[16] + SH2_PC_LEAD);
    sh2_set_sr(cpu, values[17]);
    std::tie(cpu.gbr, cpu.vbr, cpu.mach, cpu.macl, cpu.pr) =
        std::tie(values[18], values[19], values[20], values[21], values[22]);
}

void step(Sh2Context& cpu) {
    sh2_clear_cycle_counter(cpu);
    sh2_execute(cpu, 1);
}

std::string run_case(Sh2Context& cpu, const VectorCase& test) {
    const uint32_t pc = test.registers_before[16];
    std::array<uint8_t, 2048> code{};
    // The copy begins 16 bytes before the aligned pc: for 0x1002 that is 0xFF0.
    const uint32_t low = (pc & ~3u) - 16;
    memory.clear();
    for (const auto [address, value] : test.ram_before) {
        memory[address] = value;
        // The subtraction is unsigned, so an address below the copy wraps to a huge number and
        // fails the same test as one above it.
        if (address - low < code.size()) code[address - low] = value;
    }
    cpu.fetch_regions = {{low, code}};
    // One context serves all the cases, and a stop in one must not carry over to the next.
    cpu.status = 0;
    load_registers(cpu, test.registers_before);

    // The word after a BT/S or BF/S that is not taken is an instruction of its own.
    const bool slot_follows = (memory[pc] & 0xFD) == 0x8D;
    step(cpu);
    // One cycle means that the branch was not taken, as a taken one costs more. The core then
    // stops before the next word, whereas the case's final state includes it, so a second step is
    // needed.
    if (slot_follows && cpu.cycle_counter == 1) step(cpu);

    std::ostringstream differences;
    const std::vector<uint32_t> registers = registers_of(cpu);
    for (size_t i = 0; i < registers.size(); i++)
        if (registers[i] != test.registers_after[i])
            differences << " register " << std::dec << i << " is " << std::hex << registers[i];
    std::vector<VectorByte> ram;
    for (const auto& [address, value] : memory)
        ram.push_back({address, value});
    if (ram != test.ram_after) differences << " memory differs";
    return differences.str();
}

using sh2_vectors = VectorTest;

TEST_F(sh2_vectors, EveryCasePasses) {
    Sh2Context cpu;
    sh2_init(cpu, false);
    // Every page gets the same handlers, and these receive the full address, so no access is
    // mirrored or lost.
    for (uint32_t page = 0; page < SH2_PAGE_COUNT; page++)
        sh2_map_handlers(
            cpu, page,
            {{read_flat<1>, read_flat<2>, read_flat<4>}, {write_flat<1>, write_flat<2>, write_flat<4>}});
    run_cases("sh2", [&](const VectorCase& test) { return run_case(cpu, test); });
}

} // namespace
