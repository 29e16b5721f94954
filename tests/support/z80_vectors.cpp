// Compares either Z80 with the third-party cases, and with the host's own run of the workload.
#include "support/z80_vectors.h"

#include "base/bytes.h"
#include "base/text.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

#include "../../roms/z80/workload.c"

using enum Z80Vector::Register;

namespace {

// Runs a Z80 on a test case and describes in a string whatever differs from the expected outcome.
// The expectation starts as a copy of the case, and each known difference whose patterns match the
// opcode changes it before the run. Registers, memory, cycles and port writes are then compared.
// The cases share one memory, which has to be zero before each of them and is zeroed again by the
// comparison. The last two functions get the workload's results from the host and from a Z80's
// memory.
bool matches(const char* patterns, const std::string& opcode) {
    // The key holds the address of the patterns, not their text, so a pattern string must stay in
    // place and unchanged while the program runs.
    static std::map<std::pair<const char*, std::string>, bool> known;
    const auto [entry, is_new] = known.try_emplace({patterns, opcode});
    if (is_new) {
        std::istringstream list(patterns);
        for (std::string pattern; list >> pattern;)
            entry->second |= fnmatch(pattern.c_str(), opcode.c_str(), 0) == 0;
    }
    return entry->second;
}

std::string compare_registers(const Z80Expectation& expected, const Z80Outcome& outcome) {
    const Z80Registers& r = outcome.registers;
    // The order is that of Z80Vector::Register. R has a 0 here, since its bits are masked out
    // below.
    const int actual[COUNT] = {r.pc, r.sp, r.a << 8 | r.f,   r.bc,         r.de,      r.hl,
                               r.ix, r.iy, r.a2 << 8 | r.f2, r.bc2,        r.de2,     r.hl2,
                               r.i,  0,    outcome.iff1,     outcome.iff2, outcome.im};
    std::string report;
    for (int n = 0; n < Z80Vector::COUNT; ++n) {
        // The flags are the low byte of AF, so their mask applies to the pair as it is: with 0x28
        // ignored, 0x1228 equals 0x1200.
        const uint32_t ignored = n == R ? 0xFF : n == AF ? expected.ignored_flags : 0;
        if ((actual[n] ^ expected.registers_after[n]) & ~ignored)
            report += text_printf("register %d is %x, not %x; ", n, actual[n], expected.registers_after[n]);
    }
    return report;
}

std::string compare_and_clear_memory(const Z80Expectation& expected, std::span<uint8_t> memory) {
    std::string report;
    for (const auto [address, value] : expected.ram_after) {
        if (memory[address] != value)
            report += text_printf("byte %x is %x, not %x; ", address, memory[address], value);
        // With each expected byte cleared after its check, anything that is left over was written
        // where the case expects nothing.
        memory[address] = 0;
    }
    // Comparing the memory with itself one byte on shows that all bytes are equal, and the first
    // is known to be 0.
    if (memory[0] != 0 || std::memcmp(&memory[0], &memory[1], memory.size() - 1) != 0) {
        report += "a stray write; ";
        std::ranges::fill(memory, 0);
    }
    return report;
}

} // namespace

void Z80Expectation::set_flags(uint8_t flags, uint32_t source) {
    registers_after[AF] = (registers_after[AF] & ~flags) | (source & flags);
}

void Z80Expectation::do_nothing(int length, int cost) {
    registers_after = registers_before;
    // The cast wraps the address at 64 KB: one byte on from 0xFFFF is 0.
    registers_after[PC] = uint16_t(registers_before[PC] + length);
    ram_after = ram_before;
    port_writes.clear();
    cycles = cost;
}

// IFF1, IFF2 and IM are not passed on here; they stay in the case's registers_before.
Z80Registers z80_vector_registers(const VectorCase& vector) {
    const auto word = [&](int n) { return uint16_t(vector.registers_before[n]); };
    const auto byte = [&](int n, int shift) { return uint8_t(word(n) >> shift); };
    return {byte(AF, 8), byte(AF, 0),  word(BC),     word(DE),  word(HL),  word(IX),  word(IY),  word(SP),
            word(PC),    byte(AF2, 8), byte(AF2, 0), word(BC2), word(DE2), word(HL2), byte(I, 0)};
}

std::string z80_vector_check(const VectorCase& vector, std::span<const Z80Difference> differences,
                             std::span<uint8_t> memory, Z80Outcome (*run)(const VectorCase&)) {
    Z80Expectation expected{vector};
    const std::string opcode = vector.name.substr(0, vector.name.find('#'));
    // Outcomes carry 8-bit port numbers, so the upper half of the case's port address is dropped.
    for (VectorByte& write : expected.port_writes)
        write.address &= 0xFF;
    // All matching differences apply, in the order of the list, so a later one works on what an
    // earlier one has left.
    for (const Z80Difference& difference : differences)
        if (matches(difference.opcodes, opcode)) difference.apply(expected);
    // A skipped case must leave before its bytes go into the memory, as nothing would clear them.
    if (expected.skipped) return {};

    for (const auto [address, value] : vector.ram_before)
        memory[address] = value;
    const Z80Outcome outcome = run(vector);

    std::string report = compare_registers(expected, outcome) + compare_and_clear_memory(expected, memory);
    if (outcome.cycles != expected.cycles)
        report += text_printf("%d cycles, not %d; ", outcome.cycles, expected.cycles);
    if (outcome.port_writes != expected.port_writes) report += "other port writes; ";
    return report;
}

std::vector<uint32_t> z80_workload_on_host() {
    std::vector<uint32_t> results(WORKLOAD_RESULT_COUNT);
    workload_run(results.data());
    return results;
}

std::vector<uint32_t> z80_workload_results(std::span<const uint8_t> memory) {
    std::vector<uint32_t> results;
    // The results lie one after another as little-endian 32-bit values, so result 3 is 12 bytes
    // after the first.
    for (int i = 0; i < WORKLOAD_RESULT_COUNT; ++i)
        results.push_back(load_le32(&memory[WORKLOAD_RESULT_ADDRESS + 4 * i]));
    return results;
}
