// The context of the Genesis Z80 as the machine sees it: the memory map, reset, interrupt requests,
// the cycle counter and the registers that live outside the context while a slice runs.
#include "cpu/z80/z80.h"

#include <algorithm>
#include <utility>

// It spans the whole 16-bit address range, so the default handlers can index it without a bounds
// check.
std::array<uint8_t, 0x10000> z80_default_memory;

namespace {

constexpr uint8_t LAST_PAGE = Z80_PAGE_COUNT - 1;

uint8_t default_read_byte(uint16_t address) {
    return z80_default_memory[address];
}

uint16_t default_read_word(uint16_t address) {
    // The sum is narrowed to 16 bits when passed on, so a word at FFFF takes its high byte from
    // 0000.
    return default_read_byte(address) | default_read_byte(address + 1) << 8;
}

void default_write_byte(uint16_t address, uint8_t value) {
    z80_default_memory[address] = value;
}

void default_write_word(uint16_t address, uint16_t value) {
    default_write_byte(address, value);
    // As with reads, the high byte of a word at FFFF wraps to 0000.
    default_write_byte(address + 1, value >> 8);
}

template <class Handler>
void map_pages(std::array<Handler, Z80_PAGE_COUNT>& pages, int first_page, int last_page, Handler handler) {
    // std::fill wants an end one past the last element, while page ranges include their last page.
    std::fill(pages.begin() + first_page, pages.begin() + last_page + 1, handler);
}

bool is_running(const Z80Context& context) {
    return context.status & Z80_STATUS_RUNNING;
}

// A running slice pauses after the current instruction to look at the request.
void request_interrupt(Z80Context& context, uint8_t line, uint8_t vector) {
    context.int_line = line;
    context.int_vector = vector;
    // The remaining cycles are moved, not lost, so the cycle counter reads the same before and
    // after. With 40 of 100 cycles left, 100 - 40 - 0 becomes 100 - 0 - 40. Adding to the withheld
    // cycles keeps them intact when a handler raises a second request.
    if (is_running(context)) context.withheld_cycles += std::exchange(context.saved_countdown, 0);
}

} // namespace

void z80_init(Z80Context& context) {
    // This also drops a fast RAM and any handlers mapped earlier, so they have to be mapped after
    // this call.
    context = {};
    z80_default_memory.fill(0);
    z80_map_fetch(context, 0, LAST_PAGE, z80_default_memory.data());
    z80_map_read_byte(context, 0, LAST_PAGE, default_read_byte);
    z80_map_read_word(context, 0, LAST_PAGE, default_read_word);
    z80_map_write_byte(context, 0, LAST_PAGE, default_write_byte);
    z80_map_write_word(context, 0, LAST_PAGE, default_write_word);
}

void z80_reset(Z80Context& context) {
    // The assignment covers just the register base, which is why the memory map and the counter
    // survive. Registers not named here become 0, SP and the program counter among them.
    static_cast<Z80Registers&>(context) = {.f = Z80_FLAG_Z, .ix = 0xFFFF, .iy = 0xFFFF};
    // Clearing the line also discards a request that is still pending.
    context.iff1 = context.iff2 = context.r_base = context.im = context.int_vector = context.int_line = 0;
    context.joined = false;
    // A program can pull its own reset line through the 68000's bus; its slice must still refuse nesting.
    context.status &= Z80_STATUS_RUNNING;
}

void z80_map_fast_ram(Z80Context& context, std::span<uint8_t, Z80_FAST_RAM_SIZE> ram) {
    // Only the pointer is kept, so the RAM must outlive its use by the context. The span's fixed
    // extent makes the compiler check the size.
    context.ram = ram.data();
    context.ram_size = ram.size();
}

void z80_map_fetch(Z80Context& context, uint8_t first_page, uint8_t last_page, const uint8_t* memory) {
    // The counter is an int because a uint8_t could never pass a last page of FF, and the loop
    // would not end.
    for (int page = first_page; page <= last_page; ++page) {
        context.fetch_bases[page] = memory + (page - first_page) * Z80_PAGE_SIZE;
    }
    // A mapping from page 0 is contiguous up to its last page. One that starts later may break the
    // run at its first page.
    const size_t linear_pages = first_page == 0 ? last_page + 1 : first_page;
    const size_t limit = linear_pages * Z80_PAGE_SIZE - Z80_LONGEST_INSTRUCTION;
    // Mapping page 0 sets the limit afresh, while later pages can only lower it. Pages 00 to 1F
    // give 2000 - 4 = 1FFC, and a mapping at page 20 then leaves that alone. A mapping over part
    // of the range should therefore follow the one for page 0.
    if (first_page == 0 || limit < context.linear_code_limit) context.linear_code_limit = limit;
}

void z80_map_read_byte(Z80Context& context, uint8_t first_page, uint8_t last_page,
                       Z80ReadByteHandler handler) {
    map_pages(context.read_byte_pages, first_page, last_page, handler);
}

void z80_map_read_word(Z80Context& context, uint8_t first_page, uint8_t last_page,
                       Z80ReadWordHandler handler) {
    map_pages(context.read_word_pages, first_page, last_page, handler);
}

void z80_map_write_byte(Z80Context& context, uint8_t first_page, uint8_t last_page,
                        Z80WriteByteHandler handler) {
    map_pages(context.write_byte_pages, first_page, last_page, handler);
}

void z80_map_write_word(Z80Context& context, uint8_t first_page, uint8_t last_page,
                        Z80WriteWordHandler handler) {
    map_pages(context.write_word_pages, first_page, last_page, handler);
}

uint32_t z80_read_cycle_counter(const Z80Context& context) {
    if (!is_running(context)) return context.cycle_counter;
    // The slice length less what is left and what is withheld is what has run so far. A slice of
    // 100 with 40 left adds 60.
    return context.cycle_counter + context.slice_cycles - context.saved_countdown - context.withheld_cycles;
}

void z80_add_cycles(Z80Context& context, int cycles) {
    // During a slice, time passes by shrinking the countdown, which z80_read_cycle_counter sees as
    // a higher count. Taking 5 from the 40 left turns 60 cycles run into 65.
    if (is_running(context))
        context.saved_countdown -= cycles;
    else
        context.cycle_counter += cycles;
}

void z80_raise_irq(Z80Context& context, uint8_t vector) {
    request_interrupt(context, Z80_LINE_IRQ, vector);
}

void z80_raise_nmi(Z80Context& context) {
    // Both kinds of request share one slot, so an NMI also replaces a waiting IRQ and its vector.
    request_interrupt(context, Z80_LINE_NMI, Z80_NMI_ADDRESS);
}

int z80_get_pc(const Z80Context& context) {
    // No 16-bit value equals -1, so a caller can tell a refusal from a real register value.
    return is_running(context) ? -1 : context.pc;
}

int z80_get_af(const Z80Context& context) {
    return is_running(context) ? -1 : context.a << 8 | context.f;
}

int z80_get_af2(const Z80Context& context) {
    return is_running(context) ? -1 : context.a2 << 8 | context.f2;
}

void z80_set_pc(Z80Context& context, uint16_t value) {
    if (!is_running(context)) context.pc = value;
}

void z80_set_af(Z80Context& context, uint16_t value) {
    // The running slice holds its registers outside the context, so a value stored now would not
    // reach it.
    if (is_running(context)) return;
    context.a = value >> 8;
    context.f = value;
}

void z80_set_af2(Z80Context& context, uint16_t value) {
    if (is_running(context)) return;
    context.a2 = value >> 8;
    context.f2 = value;
}
