// Exception entry, the two instances' interrupt logic, and reset.

#include "cpu/m68k/exceptions.h"

#include "cpu/m68k/m68k.h"
#include "cpu/m68k/status.h"

namespace {

// Records and takes interrupts, enters exceptions and starts a processor from its reset vectors.
// Raising an interrupt only marks int_state and cuts the countdown short. When the loop next
// looks, m68k_take_interrupt compares the level with the mask, has m68k_enter_exception stack the
// PC and SR, and only then raises the mask, so the frame keeps the old one.
constexpr int INTERRUPT_CYCLES = 44;
constexpr int NMI_LEVEL = 7;
constexpr int LAST_VECTOR = 255;
constexpr unsigned MASK_SHIFT = std::countr_zero(M68K_SR_INTERRUPT_MASK);

// The highest level that is requested, or 0.
unsigned pending_level(const M68kContext& cpu) {
    const unsigned state = cpu.int_state[0];
    // For the sub instance the shift drops the stop flag: levels 2 and 5 pending make 0x24, then
    // 0x12, whose width is 5.
    return cpu.instance == M68kInstance::Main ? bit_field(state, 0, 3) : std::bit_width(state >> 1);
}

void finish_interrupt_entry(M68kContext& cpu, unsigned level) {
    cpu.sr = uint16_t((cpu.sr & ~M68K_SR_INTERRUPT_MASK) | level << MASK_SHIFT);
    cpu.countdown -= INTERRUPT_CYCLES;
}

int raise_sub_interrupt(M68kContext& cpu, int level, int vector) {
    if (level < 1 || level > NMI_LEVEL || vector < M68K_INT_SPURIOUS || vector > LAST_VECTOR)
        return M68K_RAISE_BAD_ARGUMENT;
    if (bit(cpu.int_state[0], level)) return M68K_RAISE_ALREADY_PENDING;
    // The autovector of level 4 is 28; a spurious interrupt gets 24 at any level.
    if (vector < 0) vector = M68K_VECTOR_AUTOVECTOR_BASE + (vector == M68K_INT_AUTOVECTOR ? level : 0);
    cpu.int_state[0] = uint8_t((cpu.int_state[0] | 1 << level) & ~M68K_SUB_STOP_FLAG);
    cpu.int_state[level] = uint8_t(vector);
    // Between slices the countdown is -1, so this sets nothing aside.
    m68k_defer_cycles(cpu);
    return M68K_RAISE_OK;
}

} // namespace

void m68k_enter_exception(M68kContext& cpu, unsigned vector) {
    set_bits(cpu.int_state[0], m68k_stop_flag(cpu), false);
    const uint32_t handler = m68k_read_long(cpu, vector * 4);
    // Read before the system byte changes, because the frame must hold the interrupted mode and
    // trace bit.
    const uint16_t sr = m68k_get_sr(cpu);
    // Comes before the pushes, which go through a[7] and belong on the supervisor stack.
    m68k_set_system_byte(cpu, (sr | M68K_SR_SUPERVISOR) & ~M68K_SR_TRACE);
    cpu.trace_pending = false;
    m68k_write_long(cpu, cpu.a[7] -= 4, cpu.pc);
    m68k_write_word(cpu, cpu.a[7] -= 2, sr);
    cpu.pc = handler;
}

int m68k_raise_interrupt(M68kContext& cpu, int level, int vector) {
    if (cpu.instance == M68kInstance::Sub) return raise_sub_interrupt(cpu, level, vector);
    // Replacing the whole byte drops the stop flag along with the earlier level.
    cpu.int_state[0] = uint8_t(level);
    m68k_defer_cycles(cpu);
    return M68K_RAISE_OK;
}

bool m68k_interrupt_due(const M68kContext& cpu) {
    const unsigned level = pending_level(cpu);
    // Level 7 passes even a mask of 7, while level 4 waits under a mask of 4.
    return level == NMI_LEVEL || level > bit_field(cpu.sr, MASK_SHIFT, 3);
}

bool m68k_take_interrupt(M68kContext& cpu) {
    if (!m68k_interrupt_due(cpu)) return false;
    const unsigned level = pending_level(cpu);
    if (cpu.instance == M68kInstance::Main) {
        m68k_enter_exception(cpu, M68K_VECTOR_AUTOVECTOR_BASE + level);
        // The writes of the frame may have changed the request.
        finish_interrupt_entry(cpu, pending_level(cpu));
        cpu.int_state[0] = cpu.acknowledge ? cpu.acknowledge() : 0;
    } else {
        // Cleared before the frame is written, so that the same level raised by one of those
        // writes is accepted and stays pending.
        set_bits(cpu.int_state[0], 1u << level, false);
        m68k_enter_exception(cpu, cpu.int_state[level]);
        finish_interrupt_entry(cpu, level);
    }
    return true;
}

int m68k_reset(M68kContext& cpu) {
    if (cpu.executing || !cpu.super_maps.fetch) return M68K_RESET_FAILED;
    cpu.d = cpu.a = {};
    cpu.inactive_sp = 0;
    cpu.sr = M68K_SR_SUPERVISOR | M68K_SR_INTERRUPT_MASK;
    cpu.maps = cpu.super_maps;

    // Stopped at an odd PC is halted, which the processor stays unless it finds a sound start.
    cpu.pc = 1;
    cpu.int_state[0] = m68k_stop_flag(cpu);
    const M68kFetchRegion vectors = m68k_find_fetch_region(cpu.maps, 0);
    // The region was found for address 0, so holding byte 7 as well means that it covers both
    // vectors.
    if (!m68k_region_holds(vectors, 7)) return M68K_RESET_FAILED;
    cpu.a[7] = m68k_host_order(load<uint32_t>(vectors.memory));
    cpu.pc = m68k_host_order(load<uint32_t>(vectors.memory + 4));
    if (cpu.pc & 1) return M68K_RESET_ODD_PC;
    cpu.int_state[0] = 0;
    return M68K_RESET_OK;
}
