// Runs the third-party single-instruction cases: on the sub instance through the bus, and on the main
// instance through direct pages.

#include "base/bits.h"
#include "cpu/m68k/board.h"
#include "support/vectors.h"

#include <algorithm>
#include <sstream>

namespace {

enum Register { D0 = 0, A0 = 8, USP = 15, SSP, SR, PC, REGISTER_COUNT };
enum Flag : uint32_t { C = 1, V = 2, Z = 4, N = 8, X = 16 };

using Registers = std::vector<uint32_t>;

// A case whose expectations can be amended.
struct Case : VectorCase {
    uint32_t read(const std::vector<VectorByte>& ram, uint32_t address) const {
        const auto found = std::ranges::find(ram, address & M68K_ADDRESS_MASK, &VectorByte::address);
        return found == ram.end() ? 0 : found->value;
    }

    uint32_t code(unsigned index) const {
        const uint32_t address = registers_before[PC] + 2 * index;
        return read(ram_before, address) << 8 | read(ram_before, address + 1);
    }

    // The manual's time for the byte or word operand in the opcode's low six bits.
    int ea_cycles() const {
        constexpr int CYCLES[] = {0, 0, 4, 4, 6, 8, 10, 8, 12, 8, 10, 4};
        const unsigned mode = bit_field(code(0), 3, 3);
        return CYCLES[mode < 7 ? mode : mode + bit_field(code(0), 0, 3)];
    }

    uint32_t data_register(unsigned first_bit) const {
        return registers_before[bit_field(code(0), first_bit, 3)];
    }

    void set_flags(uint32_t mask, uint32_t flags) {
        registers_after[SR] = (registers_after[SR] & ~mask) | flags;
    }

    void set_byte(uint32_t address, uint32_t value) {
        for (VectorByte& byte : ram_after)
            if (byte.address == (address & M68K_ADDRESS_MASK)) byte.value = uint8_t(value);
    }

    bool main_instance = false;
};

void amend_bit_change(Case& test) {
    const bool immediate = !bit(test.code(0), 8);
    const uint32_t number = immediate ? test.code(1) : test.data_register(9);
    if (number % 32 < 16) test.cycles += 2;
}

void amend_tas(Case& test) {
    if (test.ea_cycles() == 0) return;
    test.cycles += 4;
    if (test.main_instance) test.ram_after = test.ram_before;
}

void amend_division(Case& test) {
    test.cycles = (bit(test.code(0), 8) ? 150 : 133) + test.ea_cycles();
    if (test.registers_after[SR] & V) test.set_flags(N | Z, 0);
}

void amend_chk(Case& test) {
    const uint32_t flags = int16_t(test.data_register(9)) < 0 ? N : Flag();
    test.set_flags(N | Z | V | C, flags);
    if (test.cycles < 38) return;
    test.cycles = 40 + test.ea_cycles();
    test.set_byte(test.registers_after[SSP] + 1, low_byte(uint16_t(test.registers_after[SR])));
}

// The chip corrects a digit only after a borrow. The core also corrects one that is above 9.
void amend_sbcd(Case& test) {
    const uint32_t opcode = test.code(0);
    const unsigned x = bit_field(opcode, 9, 3), y = bit_field(opcode, 0, 3);
    const auto address = [&](unsigned number) {
        const bool user = !(test.registers_after[SR] & M68K_SR_SUPERVISOR);
        return test.registers_after[number < 7 ? A0 + number : unsigned(user ? USP : SSP)];
    };
    const bool in_memory = bit(opcode, 3);
    const uint32_t source_address = address(y) + (x != y ? 0 : y == 7 ? 2 : 1);
    const int source =
        uint8_t(in_memory ? test.read(test.ram_before, source_address) : test.data_register(0));
    const int target = uint8_t(in_memory ? test.read(test.ram_before, address(x)) : test.data_register(9));
    const int extend = bool(test.registers_before[SR] & X);
    test.set_flags(V, 0);

    const int difference = target - source - extend;
    const int low_digit = target % 16 - source % 16 - extend;
    if (low_digit <= 9 && difference <= 0x99) return;
    uint8_t result = uint8_t(in_memory ? test.read(test.ram_after, address(x)) : test.registers_after[x]);
    if (low_digit > 9) result -= 6;
    if (difference > 0x99) {
        result -= 0x60;
        test.set_flags(X | C, X | C);
    }
    test.set_flags(N | Z, result == 0 ? test.registers_before[SR] & Z : result & 0x80 ? N : Flag());
    if (in_memory)
        test.set_byte(address(x), result);
    else
        test.registers_after[x] = (test.registers_after[x] & ~0xFFu) | result;
}

// Where the core differs from the chip on purpose. Each row turns the chip's result into the core's.
constexpr struct {
    uint16_t mask;
    uint16_t opcode;
    void (*amend)(Case&);
} DIFFERENCES[] = {
    // ANDI.L #,Dn takes 14 cycles, not 16.
    {0xFFF8, 0x0280, [](Case& test) { test.cycles -= 2; }},
    // BCHG, BCLR and BSET on Dn take as long for the low word's bits as for the high word's.
    {0xF1F8, 0x0140, amend_bit_change},
    {0xF1B8, 0x0180, amend_bit_change},
    {0xFFF8, 0x0840, amend_bit_change},
    {0xFFB8, 0x0880, amend_bit_change},
    // BTST Dn,#imm takes 8 cycles, not 10.
    {0xF1FF, 0x013C, [](Case& test) { test.cycles -= 2; }},
    // TAS on memory takes 14 cycles and the operand's, not 10. The main instance does not write.
    {0xFFC0, 0x4AC0, amend_tas},
    // DIVU and DIVS take a fixed time, and an overflow clears N and Z.
    {0xF0C0, 0x80C0, amend_division},
    // CHK sets N by the register and clears Z, V and C, in the stacked SR too. A trap takes a fixed time.
    {0xF1C0, 0x4180, amend_chk},
    // ABCD, NBCD and SBCD clear V, and SBCD treats digits above 9 in its own way.
    {0xF1F0, 0xC100, [](Case& test) { test.set_flags(V, 0); }},
    {0xFFC0, 0x4800, [](Case& test) { test.set_flags(V, 0); }},
    {0xF1F0, 0x8100, amend_sbcd},
};

void load_registers(M68kContext& cpu, const Registers& registers) {
    const bool supervisor = registers[SR] & M68K_SR_SUPERVISOR;
    std::copy_n(&registers[D0], 8, cpu.d.begin());
    std::copy_n(&registers[A0], 7, cpu.a.begin());
    cpu.a[7] = registers[supervisor ? SSP : USP];
    cpu.inactive_sp = registers[supervisor ? USP : SSP];
    cpu.sr = uint16_t(registers[SR]);
    cpu.pc = registers[PC];
    cpu.int_state = {};
}

Registers saved_registers(const M68kContext& cpu) {
    const bool supervisor = cpu.sr & M68K_SR_SUPERVISOR;
    Registers registers(REGISTER_COUNT);
    std::ranges::copy(cpu.d, &registers[D0]);
    std::copy_n(cpu.a.begin(), 7, &registers[A0]);
    registers[supervisor ? SSP : USP] = cpu.a[7];
    registers[supervisor ? USP : SSP] = cpu.inactive_sp;
    registers[SR] = cpu.sr;
    registers[PC] = cpu.pc & M68K_ADDRESS_MASK;
    return registers;
}

std::string run_case(Board& board, const VectorCase& original) {
    Case test{original, board.cpu.instance == M68kInstance::Main};
    test.registers_after[PC] &= M68K_ADDRESS_MASK;
    const uint32_t opcode = test.code(0);
    for (const auto& difference : DIFFERENCES)
        if ((opcode & difference.mask) == difference.opcode) difference.amend(test);

    for (const auto [address, value] : test.ram_before)
        board.byte(address) = value;
    load_registers(board.cpu, test.registers_before);
    board.accesses.clear();
    const int cycles = int(board.step());

    std::ostringstream report;
    if (cycles != test.cycles) report << " cycles " << cycles << " not " << test.cycles;
    report << std::hex;
    const Registers registers = saved_registers(board.cpu);
    for (size_t i = 0; i < registers.size(); ++i) {
        if (registers[i] != test.registers_after[i])
            report << " register " << i << ": " << registers[i] << " not " << test.registers_after[i];
    }
    for (const auto [address, value] : test.ram_after) {
        if (board.byte(address) != value)
            report << " byte " << address << ": " << int(board.byte(address)) << " not " << int(value);
    }
    for (const BusAccess& access : board.accesses) {
        if (std::ranges::count(test.ram_after, access.address, &VectorByte::address) == 0)
            report << " stray " << access;
    }
    return report.str();
}

using m68k_vectors = VectorTest;

TEST_F(m68k_vectors, SubInstanceOnTheBus) {
    Board board(M68kInstance::Sub);
    run_cases("m68k", [&](const VectorCase& test) { return run_case(board, test); });
}

TEST_F(m68k_vectors, MainInstanceOnDirectPages) {
    Board board(M68kInstance::Main);
    m68k_map_direct(board.cpu, 0, M68K_ADDRESS_MASK, board.memory, M68kDirect::ReadWrite);
    run_cases("m68k", [&](const VectorCase& test) { return run_case(board, test); });
}

} // namespace
