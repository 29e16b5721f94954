// The bus and the vector table of the test board.

#include "cpu/m68k/board.h"

#include "base/bits.h"

#include <utility>

namespace {

Board* board;

void note(char kind, uint32_t address) {
    board->accesses.push_back({kind, address});
    if (board->on_access) board->on_access();
}

constexpr M68kBusHandlers BUS = {
    [](uint32_t address) {
        note('r', address);
        return board->byte(address);
    },
    [](uint32_t address) {
        note('R', address);
        return board->word(address);
    },
    [](uint32_t address, uint8_t value) {
        note('w', address);
        board->byte(address) = value;
    },
    [](uint32_t address, uint16_t value) {
        note('W', address);
        board->put(address, {value});
    },
};

} // namespace

std::ostream& operator<<(std::ostream& stream, const BusAccess& access) {
    return stream << access.kind << ' ' << std::hex << access.address << std::dec;
}

Board::Board(M68kInstance instance) : cpu(instance == M68kInstance::Main ? m68k_main_context : m68k_sub_context) {
    constexpr uint16_t NOP = 0x4E71;
    board = this;
    put(0, {0, STACK, 0, START});
    for (unsigned vector = 2; vector < 256; ++vector) {
        put(4 * vector, {uint16_t(handler(vector) >> 16), uint16_t(handler(vector))});
        for (uint32_t address = handler(vector); address < handler(vector + 1); address += 2)
            put(address, {NOP});
    }
    m68k_set_context(cpu, {});
    m68k_unmap_direct(cpu, 0, M68K_ADDRESS_MASK);
    regions[0] = {0, M68K_ADDRESS_MASK, memory.data()};
    cpu.super_maps = cpu.user_maps = {regions.data()};
    cpu.reset_callback = [] {};
    m68k_build_dispatch_table();
    m68k_attach_bus(cpu, BUS, [] { return std::exchange(board->still_requested, 0); });
    m68k_reset(cpu);
}

uint16_t Board::word(uint32_t address) {
    return make_word(byte(address), byte(address + 1));
}

uint32_t Board::long_word(uint32_t address) {
    return uint32_t(word(address)) << 16 | word(address + 2);
}

void Board::put(uint32_t address, std::initializer_list<uint16_t> words) {
    for (const uint16_t value : words) {
        byte(address++) = high_byte(value);
        byte(address++) = low_byte(value);
    }
}

uint32_t Board::step() {
    const uint32_t before = cpu.cycle_counter;
    run(1);
    return cpu.cycle_counter - before;
}
