// The left half of a processor's view: its next instructions above, and a stretch of memory below.
// Every listing wraps at the end of its memory.
#include "base/text.h"
#include "debugger/disasm.h"
#include "debugger/panes.h"
#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "s32x/memory.h"
#include "s32x/s32x.h"
#include "segacd/memory.h"
#include "segacd/sub_bus.h"

#include <algorithm>
#include <utility>

namespace {

// Builds the panes as rows of text. A code pane runs a disassembler repeatedly from a copy of the
// processor's pc, and a memory pane prints cells from dbg_memory_address on. In both, a lambda
// carries the position from one row to the next while make_rows calls it. The dbg_ functions
// choose the reader, the title and the place, and leave the processor's own pc as it was.
constexpr int CODE_ROWS = 13;
constexpr int MEMORY_ROWS = 7;
// Has to be a multiple of the cell sizes in use, one and two bytes. The R and F keys scroll by
// this same amount.
constexpr uint32_t BYTES_PER_ROW = 12;
constexpr int TITLE_X = 24;

template <class NextRow>
TextRows make_rows(int count, NextRow next_row) {
    TextRows rows(count);
    // Rows are produced from the top down, so `next_row` may advance a position that it holds by
    // reference.
    std::ranges::generate(rows, next_row);
    return rows;
}

TextRows m68k_code_rows(uint32_t pc, uint16_t (*read_word)(uint32_t address)) {
    const auto fetch_word = [&] { return read_word(std::exchange(pc, pc + 2)); };
    return make_rows(CODE_ROWS, [&] {
        // Has to be written before fetch_word moves pc, which happens once for each word that the
        // disassembler asks for.
        const std::string address = text_printf("%.4X   ", pc);
        return address + disasm_68000(fetch_word);
    });
}

// `Cell` is a byte or a word. The memory's size is a power of two.
template <class Cell, class Read>
TextRows memory_rows(uint32_t size, int address_digits, Read read) {
    constexpr int CELL_DIGITS = 2 * sizeof(Cell);
    // Rounds down to a whole cell. A position scrolled below zero still wraps to the end of the
    // memory, because 2 to the 32nd is a multiple of the size: -C in 64 KB shows as FFF4.
    uint32_t address = dbg_memory_address - dbg_memory_address % sizeof(Cell);
    return make_rows(MEMORY_ROWS, [&] {
        std::string row = text_printf("%.*X", address_digits, address % size);
        for (uint32_t offset = 0; offset < BYTES_PER_ROW; offset += sizeof(Cell), address += sizeof(Cell))
            row += text_printf("%c%.*X", offset ? ' ' : ':', CELL_DIGITS, read(address % size));
        return row;
    });
}

TextRows word_rows(ByteView memory, int address_digits, uint16_t (*load_word)(const uint8_t*)) {
    return memory_rows<uint16_t>(uint32_t(memory.size()), address_digits,
                                 [&](uint32_t address) { return load_word(&memory[address]); });
}

TextPane code_pane(std::string title, TextRows rows) {
    return {std::move(title), {TITLE_X, TOP_TITLE_Y}, {LEFT_ROWS_X, TOP_ROWS_Y}, std::move(rows)};
}

TextPane memory_pane(std::string title, TextRows rows) {
    return {std::move(title), {TITLE_X, BOTTOM_TITLE_Y}, {LEFT_ROWS_X, BOTTOM_ROWS_Y}, std::move(rows)};
}

} // namespace

TextPane dbg_main_code_pane() {
    return {.title = "MAIN 68000 DEBUG",
            .title_place = {13, 231},
            .rows_place = {10, 217},
            .rows = m68k_code_rows(m68k_main_context.pc, md_bus_read_word),
            .heading = &DEBUG_YELLOW,
            .first_row_marked = true};
}

TextPane dbg_sub_code_pane() {
    return code_pane("** SUB 68000 DEBUG **", m68k_code_rows(m68k_sub_context.pc, scd_sub_read_word));
}

TextPane dbg_z80_code_pane() {
    // disasm_z80 moves this copy on by the length of each instruction.
    auto pc = uint16_t(z80_get_pc(z80_context));
    return code_pane("***** Z80 DEBUG *****", make_rows(CODE_ROWS, [&] { return disasm_z80(z80_ram, pc); }));
}

TextPane dbg_sh2_code_pane(Sh2Context& cpu) {
    uint32_t pc = cpu.pc;
    const auto next_row = [&] {
        const uint32_t address = std::exchange(pc, pc + 2);
        return disasm_sh2(address, sh2_read_word(cpu, address));
    };
    // Any context but the master's is titled as the slave's.
    return code_pane(&cpu == &sh2_master_context ? "** MASTER SH2 DEBUG **" : "** SLAVE SH2 DEBUG **",
                     make_rows(CODE_ROWS, next_row));
}

TextPane dbg_main_memory_pane() {
    return {"MAIN 68000 MEM", {20, 100}, {10, 84}, word_rows(md_ram, 4, load_host16), &DEBUG_YELLOW};
}

TextPane dbg_sub_memory_pane() {
    return memory_pane("** SUB 68000 MEM **", word_rows(scd_word_ram_1m, 5, load_host16));
}

TextPane dbg_z80_memory_pane() {
    // This pane reads the whole address space through the bus, whereas the code pane reads z80_ram
    // alone.
    constexpr uint32_t ADDRESS_SPACE = Z80_PAGE_COUNT * Z80_PAGE_SIZE;
    return memory_pane("***** Z80 MEM *****", memory_rows<uint8_t>(ADDRESS_SPACE, 4, md_z80_bus_read_byte));
}

TextPane dbg_sh2_memory_pane() {
    return memory_pane("*** SH2 CPU MEM ***", word_rows(s32x_sdram, 5, load_be16));
}
