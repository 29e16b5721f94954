// The run loop and the interrupts of the Master System's Z80, and all that sets it apart from the real
// chip: flag bits 3 and 5 are never computed, and undocumented opcodes mostly do nothing and cost nothing.
#include "sms/z80.h"

#include "base/bits.h"
#include "base/text.h"
#include "cpu/z80/instructions.h"
#include "sms/memory.h"

#include <algorithm>
#include <cstdio>

SmsZ80Context sms_z80;

namespace {

// A loop of instructions that cost nothing would never finish its line.
constexpr int MAX_FREE_INSTRUCTIONS = 65536;

// And one that ran so many in every line would take the host seconds for a frame. Beyond what any real
// program needs in a line they are owed, and too large a debt ends the line as well.
constexpr int FREE_INSTRUCTIONS_PER_LINE = 256;
constexpr int MAX_FREE_DEBT = 4 * MAX_FREE_INSTRUCTIONS;

constexpr int HALF_INDEX_CYCLES = 9;

[[gnu::noinline]] void report_bad_opcode(const SmsZ80Context& context, uint16_t address, int length) {
    std::string text;
    if (sms_memory_read(address) != Z80_PREFIX_IY || length != 2)
        text = text_printf("[Z80 %X] ", unsigned(context.message_tag));
    text += "Unrecognized instruction:";
    for (int i = 0; i < length; ++i)
        text += text_printf(" %02X", sms_memory_read(address + i));
    std::printf("%s at PC=%04X\n", text.c_str(), address);
}

// The processor during a run, which lasts while cycles are left.
struct SmsZ80 {
    using Alu = Z80Alu<0>;

    SmsZ80Context& r;
    uint16_t pc = r.pc;
    int cycles_left = r.cycles_left;
    int free_instructions = 0; // In a row.
    int free_since = 0;        // What was left of the line when that row began.

    // The bus.

    void locate_instruction() {}
    uint8_t peek(int offset) const { return read(pc + offset); }
    uint8_t fetch() { return read(pc++); }
    uint16_t fetch_word() { return read_word(std::exchange(pc, pc + 2)); }

    static uint8_t read(uint16_t address) { return sms_memory_read(address); }
    static uint16_t read_word(uint16_t address) { return make_word(read(address + 1), read(address)); }
    static void write(uint16_t address, uint8_t value) { sms_memory_write(address, value); }

    static void write_word(uint16_t address, uint16_t value) {
        write(address, low_byte(value));
        write(address + 1, high_byte(value));
    }

    // The H counter is worked out from the cycles left.
    uint8_t in(uint8_t port) {
        r.cycles_left = cycles_left;
        return r.read_port(port);
    }

    void in_to_a(uint8_t port) { r.a = in(port); }
    void out(uint8_t port, uint8_t value) { r.write_port(port, value); }

    // Flags.

    uint8_t shift_left_setting_bit_0(uint8_t value) { return Alu::shift<Z80Shift::SLL>(r, value); }

    uint8_t block_io_flags(uint8_t count, uint8_t, uint8_t) const {
        return Alu::FLAGS.sign_zero[count] | Z80_FLAG_N | (r.f & Z80_FLAG_C);
    }

    // Time.

    static constexpr int DJNZ_TAKEN_CYCLES = Z80_JR_TAKEN_CYCLES;
    static constexpr int RET_TAKEN_CYCLES = Z80_RET_TAKEN_CYCLES;
    static constexpr int SEARCH_LAST_ROUND_CYCLES = Z80_BLOCK_LAST_ROUND_CYCLES;

    static constexpr int cycles(Z80Page page, int opcode) {
        if (page != Z80Page::INDEXED || z80_has_operand(opcode, Z80_AT_HL) || z80_has_indexable_pair(opcode))
            return z80_documented_cycles(page, opcode);
        return z80_has_operand(opcode, Z80_H) || z80_has_operand(opcode, Z80_L) ? HALF_INDEX_CYCLES : 0;
    }

    void begin_instruction(int cost) {
        if (cost == 0) count_free_instruction();
        spend(cost);
    }

    void end_instruction(int) {}
    void spend(int cost) { cycles_left -= cost; }
    bool out_of_time() const { return cycles_left <= 0; }

    // An instruction that costs something shows in the time left, so that it need not end the row itself.
    void count_free_instruction() {
        const int line_left = cycles_left + (r.iff & SMS_IFF_EI_PENDING ? r.ei_saved_cycles - 1 : 0);
        if (std::exchange(free_since, line_left) != line_left) free_instructions = 0;
        r.free_debt = std::min(r.free_debt + 1, MAX_FREE_DEBT);
        if (++free_instructions >= MAX_FREE_INSTRUCTIONS || r.free_debt == MAX_FREE_DEBT) give_up_line();
    }

    void give_up_line() { cycles_left = r.ei_saved_cycles = 0; }

    // Interrupt control.

    void halt() {
        --pc;
        r.iff |= SMS_IFF_HALTED;
        give_up_line();
    }

    // With one cycle left, exactly one more instruction runs before interrupts are admitted.
    void enable_interrupts() {
        if (r.iff & (SMS_IFF_1 | SMS_IFF_EI_PENDING)) return;
        r.iff |= SMS_IFF_EI_PENDING | SMS_IFF_2;
        r.ei_saved_cycles = std::exchange(cycles_left, 1);
    }

    // Returns whether an EI was pending.
    bool end_ei_delay() {
        if (!(r.iff & SMS_IFF_EI_PENDING)) return false;
        r.iff &= ~SMS_IFF_EI_PENDING;
        cycles_left += r.ei_saved_cycles - 1;
        return true;
    }

    void disable_interrupts() {
        end_ei_delay();
        r.iff &= ~(SMS_IFF_1 | SMS_IFF_2);
    }

    void set_interrupt_mode(int mode) {
        set_bits(r.iff, SMS_IFF_MODE_1, mode == 1);
        set_bits(r.iff, SMS_IFF_MODE_2, mode == 2);
    }

    void return_from_interrupt(bool maskable) {
        if (!maskable) set_bits(r.iff, SMS_IFF_1, interrupts_enabled());
    }

    bool interrupts_enabled() const { return r.iff & SMS_IFF_2; }
    uint8_t read_refresh() { return ++r.refresh - cycles_left; }
    void write_refresh(uint8_t) {}

    void interrupt(uint16_t vector) {
        const bool nmi = vector == SMS_VECTOR_NMI, admitted = r.iff & SMS_IFF_1;
        if (!admitted && !nmi) return;
        if (r.iff & SMS_IFF_HALTED) ++pc;
        z80_push(*this, pc);
        if (r.clear_on_accept && vector == r.pending_vector) r.pending_vector = SMS_VECTOR_NONE;

        r.iff &= ~(SMS_IFF_1 | SMS_IFF_EI_PENDING | SMS_IFF_HALTED);
        set_bits(r.iff, SMS_IFF_2, nmi && admitted);
        if (nmi)
            pc = Z80_NMI_ADDRESS;
        else if (r.iff & SMS_IFF_MODE_2)
            pc = read_word(make_word(r.i, vector));
        else if (r.iff & SMS_IFF_MODE_1)
            pc = Z80_MODE_1_ADDRESS;
        else if ((vector & ~0x38) == Z80_OPCODE_RST)
            pc = vector - Z80_OPCODE_RST;
    }

    // Undefined opcodes.

    // Of the ED page's second copies of an instruction, only the two loads of HL exist.
    static constexpr bool defines_extended(int opcode) {
        if (z80_group(opcode) != 1) return z80_is_block_instruction(opcode);
        switch (z80_column(opcode)) {
        case 1: return opcode != 0x71;
        case 4: return opcode == 0x44;
        case 5: return opcode <= 0x4D;
        case 6: return opcode <= 0x5E && opcode != 0x4E;
        case 7: return opcode <= 0x6F;
        default: return true;
        }
    }

    static constexpr bool defines_indexed_bit(int opcode) {
        return z80_is_bit_test(opcode) || z80_column(opcode) == Z80_AT_HL;
    }

    void skip_bad_opcode(int length) {
        if (r.report_bad_opcodes) report_bad_opcode(r, pc - length, length);
        count_free_instruction();
    }

    void restart_at_last_byte() {
        --pc;
        count_free_instruction();
    }

    void undefined_extended(uint8_t opcode) {
        if (opcode == Z80_PREFIX_EXTENDED)
            restart_at_last_byte();
        else if (opcode == 0xFE)
            count_free_instruction();
        else
            skip_bad_opcode(2);
    }

    void prefix_after_prefix(uint8_t prefix) {
        if (prefix == Z80_PREFIX_EXTENDED)
            skip_bad_opcode(2);
        else
            restart_at_last_byte();
    }

    template <int opcode>
    void undefined_indexed_bit() {
        skip_bad_opcode(Z80_LONGEST_INSTRUCTION);
    }
};

} // namespace

void sms_z80_reset(SmsZ80Context& context) {
    context = {};
    context.sp = 0xF000;
}

#ifndef __SANITIZE_ADDRESS__
[[gnu::flatten]]
#endif
void sms_z80_run(SmsZ80Context& context) {
    if (context.free_debt > 0) context.free_debt -= FREE_INSTRUCTIONS_PER_LINE;
    SmsZ80 cpu{context};
    while (true) {
        z80_run(cpu);
        if (!cpu.end_ei_delay()) break;
        context.iff |= SMS_IFF_1;
        if (cpu.out_of_time() || context.pending_vector == SMS_VECTOR_STOP) break;
        if (context.pending_vector != SMS_VECTOR_NONE) cpu.interrupt(context.pending_vector);
    }
    context.pc = cpu.pc;
    context.cycles_left = cpu.cycles_left + (cpu.out_of_time() ? SMS_CYCLES_PER_LINE : 0);
}

void sms_z80_interrupt(SmsZ80Context& context, uint16_t vector) {
    SmsZ80 cpu{context};
    cpu.interrupt(vector);
    context.pc = cpu.pc;
}
