// The run loop of the Genesis Z80, its interrupts, and all that sets it apart from the chip of the
// manual: it has no ports, and a few flags, costs and undefined opcodes of its own.
#include "base/bytes.h"
#include "cpu/z80/instructions.h"
#include "cpu/z80/z80.h"

#include <cstring>
#include <utility>

namespace {

constexpr int RAM_MASK = Z80_FAST_RAM_SIZE - 1;
constexpr int IRQ_CYCLES = 13;
constexpr int VECTORED_IRQ_CYCLES = 19;

// How far joined instructions may carry a slice past its end. Memory full of them would never let it go.
constexpr int LONGEST_OVERRUN_CYCLES = 256;

[[gnu::noinline]] const uint8_t* gather_instruction(const Z80Context& context, size_t pc) {
    static std::array<uint8_t, 0x10000 + Z80_LONGEST_INSTRUCTION> code;
    if (const size_t offset = pc % Z80_PAGE_SIZE; offset <= Z80_PAGE_SIZE - Z80_LONGEST_INSTRUCTION) {
        std::memcpy(&code[pc], context.fetch_bases[pc / Z80_PAGE_SIZE] + offset, Z80_LONGEST_INSTRUCTION);
        return code.data();
    }
    for (size_t address = pc; address < pc + Z80_LONGEST_INSTRUCTION; ++address)
        code[address] = context.fetch_bases[uint8_t(address / Z80_PAGE_SIZE)][address % Z80_PAGE_SIZE];
    return code.data();
}

// The processor during a slice, which lasts while the countdown is not negative.
struct GenesisZ80 {
    using Alu = Z80Alu<Z80_FLAGS_XY>;

    Z80Context& r;
    size_t pc; // Only its low 16 bits count.
    int countdown;
    const uint8_t* code = r.fetch_bases[0]; // Holds the current instruction at its address.
    uint8_t* const ram = r.ram;

    // The bus.

    // An instruction that may reach past the linear code is first gathered from the page map.
    void locate_instruction() {
        if (pc < r.code_limit) [[likely]]
            return;
        pc = uint16_t(pc);
        const bool is_linear = pc < r.linear_code_limit;
        code = is_linear ? r.fetch_bases[0] : gather_instruction(r, pc);
        r.code_limit = is_linear ? r.linear_code_limit : 0;
    }

    uint8_t peek(int offset) const { return code[pc + offset]; }
    uint8_t fetch() { return code[pc++]; }
    uint16_t fetch_word() { return load<uint16_t, std::endian::little>(code + std::exchange(pc, pc + 2)); }

    // A handler may read the countdown and change it.
    template <class Pages>
    auto read_page(const Pages& pages, uint16_t address) {
        r.saved_countdown = countdown;
        const auto value = pages[address / Z80_PAGE_SIZE](address);
        countdown = r.saved_countdown;
        return value;
    }

    template <class Pages, class Value>
    void write_page(const Pages& pages, uint16_t address, Value value) {
        r.saved_countdown = countdown;
        pages[address / Z80_PAGE_SIZE](address, value);
        countdown = r.saved_countdown;
    }

    // The RAM's first copy needs no masking, and nearly all accesses go there.
    uint8_t read(uint16_t address) {
        if (address < r.ram_size) [[likely]]
            return ram[address];
        if (is_in_ram(address)) return ram[address & RAM_MASK];
        return read_page(r.read_byte_pages, address);
    }

    uint16_t read_word(uint16_t address) {
        if (address + size_t(1) < r.ram_size) [[likely]]
            return load<uint16_t, std::endian::little>(ram + address);
        if (is_in_ram(address)) return ram[address & RAM_MASK] | ram[(address + 1) & RAM_MASK] << 8;
        return read_page(r.read_word_pages, address);
    }

    void write(uint16_t address, uint8_t value) {
        if (address < r.ram_size) [[likely]]
            ram[address] = value;
        else if (is_in_ram(address))
            ram[address & RAM_MASK] = value;
        else
            write_page(r.write_byte_pages, address, value);
    }

    void write_word(uint16_t address, uint16_t value) {
        if (address + size_t(1) < r.ram_size) [[likely]] {
            store<uint16_t, std::endian::little>(ram + address, value);
        } else if (is_in_ram(address)) {
            ram[address & RAM_MASK] = value;
            ram[(address + 1) & RAM_MASK] = value >> 8;
        } else {
            write_page(r.write_word_pages, address, value);
        }
    }

    bool is_in_ram(uint16_t address) const { return address <= Z80_RAM_FAST_LIMIT && ram; }

    // Nothing in the Genesis answers to a port.
    uint8_t in(uint8_t) { return 0; }
    void in_to_a(uint8_t) {}
    void out(uint8_t, uint8_t) {}

    // Flags.

    uint8_t shift_left_setting_bit_0(uint8_t value) {
        const uint8_t result = Alu::shift<Z80Shift::SLA>(r, value);
        r.f |= Z80_FLAG_PV;
        return result | 1;
    }

    uint8_t block_io_flags(uint8_t count, uint8_t data, uint8_t addend) const {
        return (Alu::FLAGS.parity[count] & ~Z80_FLAGS_XY) | (r.f & Z80_FLAGS_XY) |
               (data & 0x80 ? Z80_FLAG_N : 0) | (data + addend > 0xFF ? Z80_FLAG_H | Z80_FLAG_C : 0);
    }

    // Time.

    static constexpr int DJNZ_TAKEN_CYCLES = 3;
    static constexpr int RET_TAKEN_CYCLES = 12;
    static constexpr int SEARCH_LAST_ROUND_CYCLES = 18;

    static constexpr int cycles(Z80Page page, int opcode) {
        constexpr int DJNZ = 0x10, INC_AT_HL = 0x34, DEC_AT_HL = 0x35;
        const int documented = z80_documented_cycles(page, opcode);
        if (page == Z80Page::INDEXED_BIT) return documented + (z80_group(opcode) == 0 ? 4 : 0); // shifts
        if (page == Z80Page::BIT || page == Z80Page::EXTENDED) return documented;
        if (opcode == Z80_OPCODE_HALT) return 0;   // It takes the rest of the slice.
        if (opcode == DJNZ) return documented + 2; // When it falls through.
        const bool counts_in_memory = opcode == INC_AT_HL || opcode == DEC_AT_HL;
        return documented + (page == Z80Page::INDEXED && counts_in_memory ? 3 : 0);
    }

    void begin_instruction(int) {}
    void end_instruction(int cost) { spend(cost); }
    void spend(int cost) { countdown -= cost; }
    bool out_of_time() const { return countdown < 0; }

    // Makes the countdown run out with the current instruction.
    void withhold_countdown() { r.withheld_cycles += std::exchange(countdown, 0); }

    // Neither an interrupt nor the end of the slice comes between this instruction and the next.
    void join_next_instruction() {
        r.joined = true;
        withhold_countdown();
    }

    // Interrupt control.

    void halt() {
        r.status |= Z80_STATUS_HALTED;
        r.withheld_cycles = 0;
        countdown = -1;
    }

    void disable_interrupts() {
        r.iff1 = r.iff2 = 0;
        join_next_instruction();
    }

    void enable_interrupts() {
        r.iff1 = r.iff2 = Z80_IFF_SET;
        join_next_instruction();
    }

    void set_interrupt_mode(int mode) { r.im = mode; }
    void return_from_interrupt(bool) { r.iff2 = r.iff1; }
    bool interrupts_enabled() const { return r.iff2 != 0; }

    uint32_t elapsed_cycles() const {
        return r.cycle_counter + r.slice_cycles - countdown - r.withheld_cycles;
    }
    uint8_t read_refresh() const { return (elapsed_cycles() / 4 + r.r_base) & 0x7F; }
    void write_refresh(uint8_t value) { r.r_base = value; }

    void accept_interrupt() {
        if (r.int_line & Z80_LINE_NMI) {
            r.int_line &= ~Z80_LINE_NMI;
            r.iff2 = 0;
            z80_call(*this, Z80_NMI_ADDRESS);
        } else if (r.int_line & r.iff2) {
            r.int_line &= ~Z80_LINE_IRQ;
            r.iff1 = r.iff2 = 0;
            z80_push(*this, pc);
            if (r.im == 0)
                pc = uint8_t(r.int_vector - Z80_OPCODE_RST);
            else if (r.im == 1)
                pc = Z80_MODE_1_ADDRESS;
            else
                pc = read_word(r.i << 8 | r.int_vector);
            spend(r.im <= 1 ? IRQ_CYCLES : VECTORED_IRQ_CYCLES);
        }
    }

    // Undefined opcodes. Each leaves its last byte to be run as the next instruction.

    static constexpr bool defines_extended(int opcode) {
        return z80_is_block_instruction(opcode) ||
               (z80_group(opcode) == 1 && opcode != 0x77 && opcode != 0x7F);
    }

    static constexpr bool defines_indexed_bit(int opcode) {
        return !z80_is_bit_test(opcode) || z80_column(opcode) == Z80_AT_HL;
    }

    void skip_prefix() {
        --pc;
        spend(Z80_PREFIX_CYCLES);
    }

    void undefined_extended(uint8_t) { skip_prefix(); }

    void prefix_after_prefix(uint8_t) {
        join_next_instruction();
        skip_prefix();
    }

    template <int opcode>
    void undefined_indexed_bit() {
        z80_op_bits<opcode>(*this);
        spend(cycles(Z80Page::BIT, opcode));
        skip_prefix();
    }
};

// The interrupt lines are looked at only here: when the slice begins, and whenever withheld cycles
// have made the countdown run out early.
void run_slice(Z80Context& context, int cycles) {
    GenesisZ80 cpu{context, context.pc, cycles - 1};
    context.slice_cycles = cpu.countdown;
    context.code_limit = context.linear_code_limit;
    do {
        if (context.joined) {
            context.joined = false;
            cpu.withhold_countdown();
        } else if (context.int_line != 0) {
            cpu.accept_interrupt();
        }
        z80_run(cpu);
        cpu.countdown += std::exchange(context.withheld_cycles, 0);
    } while (!cpu.out_of_time() || (context.joined && cpu.countdown >= -LONGEST_OVERRUN_CYCLES));
    context.pc = cpu.pc;
    context.cycle_counter = cpu.elapsed_cycles();
}

} // namespace

#ifndef __SANITIZE_ADDRESS__
[[gnu::flatten]]
#endif
int z80_execute(Z80Context& context, uint32_t target) {
    const int cycles = int32_t(target - context.cycle_counter);
    if (cycles <= 0 || (context.status & Z80_STATUS_RUNNING)) return Z80_EXEC_NOTHING_TO_DO;

    if ((context.status & Z80_STATUS_HALTED) && !(context.int_line & (Z80_LINE_NMI | context.iff2))) {
        context.cycle_counter = target;
        return 0;
    }
    context.status = Z80_STATUS_RUNNING;
    run_slice(context, cycles);
    context.status &= ~Z80_STATUS_RUNNING;
    return 0;
}
