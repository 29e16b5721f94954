// The bus and the vector table of the test board.

#include "cpu/m68k/board.h"

#include "base/bits.h"

#include <utility>

namespace {

// Gives the processor a flat memory behind bus handlers that log their accesses. The constructor
// lays out vectors and code, connects the context to them and resets it last, so that the reset
// reads the finished table. The handlers find their board through one shared pointer, which a
// newly built Board takes over.
Board* board;

// The entry is logged before the hook runs, so the hook finds the current access at the back of
// the log. Both come before the memory is touched, so a hook can still change what a read returns.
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
        board->byte(address) = high_byte(value);
        board->byte(address + 1) = low_byte(value);
    },
};

} // namespace

std::ostream& operator<<(std::ostream& stream, const BusAccess& access) {
    return stream << access.kind << ' ' << std::hex << access.address << std::dec;
}

Board::Board(M68kInstance instance)
    : cpu(instance == M68kInstance::Main ? m68k_main_context : m68k_sub_context) {
    board = this;
    put(0, {0, STACK, 0, START});
    put(START, std::vector(0x1000, NOP));
    // Vectors 0 and 1 hold the stack pointer and start address for the reset, so handlers begin at
    // 2. Vector 28, for example, lies at 0x70 and leads to 0x11C00.
    for (unsigned vector = 2; vector < 256; ++vector) {
        put(4 * vector, {uint16_t(handler(vector) >> 16), uint16_t(handler(vector))});
        put(handler(vector), std::vector((handler(1) - handler(0)) / 2, NOP));
    }
    // The context outlives the board, so what an earlier test left in it is cleared.
    m68k_set_context(cpu, {});
    m68k_unmap_direct(cpu, 0, M68K_ADDRESS_MASK);
    regions[0] = {0, M68K_ADDRESS_MASK, memory.data()};
    cpu.super_maps = cpu.user_maps = {regions.data()};
    cpu.reset_callback = [] {};
    m68k_build_dispatch_table();
    // Hands out the requested level once; later acknowledges get 0.
    m68k_attach_bus(cpu, BUS, [] { return std::exchange(board->still_requested, 0); });
    m68k_reset(cpu);
}

uint16_t Board::word(uint32_t address) {
    return make_word(byte(address), byte(address + 1));
}

uint32_t Board::long_word(uint32_t address) {
    return uint32_t(word(address)) << 16 | word(address + 2);
}

void Board::put(uint32_t address, const std::vector<uint16_t>& words) {
    for (const uint16_t value : words) {
        byte(address++) = high_byte(value);
        byte(address++) = low_byte(value);
    }
}

void Board::map_work_ram() {
    m68k_map_direct(cpu, M68K_MAIN_FAST_RAM_START, M68K_ADDRESS_MASK,
                    std::span(memory).subspan(M68K_MAIN_FAST_RAM_START), M68kDirect::ReadWrite);
}

uint32_t Board::step() {
    const uint32_t before = cpu.cycle_counter;
    // An instruction once begun is finished, so a budget of one cycle runs just one.
    run(1);
    return cpu.cycle_counter - before;
}
