// The Master System's Z80 against the third-party single-instruction cases.
#include "sms/memory.h"
#include "sms/z80.h"
#include "support/z80_vectors.h"

using enum Z80Vector::Register;

namespace {

constexpr uint8_t XY = Z80_FLAGS_XY;

void expect_manuals_block_io_flags(Z80Expectation& e) {
    e.set_flags(Z80_FLAG_H | Z80_FLAG_PV | Z80_FLAG_N, Z80_FLAG_N);
    e.keep_flags(Z80_FLAG_C);
}

// R is 0 and becomes 1, and the instruction's 9 cycles leave -9.
void expect_refresh_in_a(Z80Expectation& e) {
    e.registers_after[AF] = (e.registers_after[AF] & 0xFF) | 10 << 8;
    e.set_flags(Z80_FLAG_S | Z80_FLAG_Z, 0);
}

void expect_one_more_nop(Z80Expectation& e) {
    if (e.registers_before[IFF1]) {
        e.registers_after[IFF2] = e.registers_before[IFF2];
    } else {
        e.registers_after[PC] = uint16_t(e.registers_after[PC] + 1);
        e.cycles += 4;
    }
}

// After DD or FD, the documented forms cost what they should, and those with half an index register 9.
// The others cost only what a branch adds when it is taken.
void expect_prefixed_cycles(Z80Expectation& e) {
    const std::string opcode = e.name.substr(2, 2);
    const auto is_among = [&](std::string_view list) { return list.find(opcode) != list.npos; };
    const int code = std::stoi(opcode, nullptr, 16), target = code >> 3 & 7, source = code & 7;
    const bool is_load = code >= 0x40 && code < 0x80, has_source = code >= 0x40 && code < 0xC0;
    if (is_among("09 19 21 22 23 29 2a 2b 34 35 36 39 cb e1 e3 e5 e9 f9")) return;
    if ((has_source && source == 6) || (is_load && target == 6)) return;
    if (is_among("24 25 26 2c 2d 2e") || (has_source && source / 2 == 2) || (is_load && target / 2 == 2))
        e.cycles = 9;
    else if (is_among("10 20 28 30 38"))
        e.cycles -= opcode == "10" ? 12 : 11;
    else if (code >= 0xC0 && source % 4 == 0)
        e.cycles -= source == 0 ? 9 : 14;
    else
        e.cycles = 0;
}

// Every way in which this Z80 differs from the real chip.
const Z80Difference DIFFERENCES[] = {
    // Flag bits 3 and 5 are kept by what keeps other flags, and cleared by what rebuilds F. Only DAA, POP AF
    // and EX AF,AF' set them.
    {"[0-3][45cd] [89ab]? [c-f][6e] [df]d[0-3][45cd] [df]d[89ab]? [df]d[c-f][6e]",
     [](auto& e) { e.set_flags(XY, 0); }},
    {"cb[0-7]? ?dcb[0-7]? ed[4-7][028a] ed44 ed[56][7f] ed[ab][1-39ab]", [](auto& e) { e.set_flags(XY, 0); }},
    {"[01][7f] 2f 3[7f] [0-3]9 [df]d[01][7f] [df]d2f [df]d3[7f] [df]d[0-3]9 ed[ab][08]",
     [](auto& e) { e.keep_flags(XY); }},
    {"ed[ab][23ab]", expect_manuals_block_io_flags},

    {"ed5f", expect_refresh_in_a},
    {"[df]d??", expect_prefixed_cycles},

    // EI takes the next instruction with it, HALT repeats and takes the rest of the line, RETI only returns.
    {"fb [df]dfb", expect_one_more_nop},
    {"76 [df]d76", [](auto& e) { e.do_nothing(e.ram_before.size() - 1, 0); }},
    {"ed4d", [](auto& e) { e.registers_after[IFF1] = e.registers_before[IFF1]; }},

    // The ED aliases, and the forms of DD CB and FD CB that copy into a register, do nothing.
    {"ed4[ce] ed5[45cd] ed6[456cde] ed7[14-7c-f]", [](auto& e) { e.do_nothing(2, 0); }},
    {"?dcb[!4-7][!6e]", [](auto& e) { e.do_nothing(4, 0); }},
};

std::array<uint8_t, 0x10000> memory;
const VectorCase* current_case;
std::vector<VectorByte> port_writes;

// With no cycles left, a run is one instruction long.
Z80Outcome run_instruction(const VectorCase& vector) {
    for (unsigned page = 0; page < SMS_PAGE_COUNT; ++page)
        sms_read_map[page] = sms_write_map[page] = &memory[page * SMS_PAGE_SIZE];
    current_case = &vector;
    port_writes.clear();

    const auto& before = vector.registers_before;
    SmsZ80Context z80{z80_vector_registers(vector)};
    z80.iff = before[IFF1] * SMS_IFF_1 | before[IFF2] * SMS_IFF_2 | before[IM] * SMS_IFF_MODE_1;
    z80.cycles_left = 0;
    z80.write_port = [](uint8_t port, uint8_t value) { port_writes.push_back({port, value}); };
    z80.read_port = [](uint8_t port) {
        EXPECT_EQ(port, uint8_t(current_case->port_reads.at(0).address));
        return current_case->port_reads[0].value;
    };
    sms_z80_run(z80);
    return {z80,
            bool(z80.iff & SMS_IFF_1),
            bool(z80.iff & SMS_IFF_2),
            z80.iff / SMS_IFF_MODE_1 & 3,
            SMS_CYCLES_PER_LINE - z80.cycles_left,
            port_writes};
}

using sms_z80_vectors = VectorTest;

TEST_F(sms_z80_vectors, EveryCasePassesButForTheKnownDifferences) {
    run_cases("z80", [](const VectorCase& vector) {
        return z80_vector_check(vector, DIFFERENCES, memory, run_instruction);
    });
}

} // namespace
