// Writing a 68000's registers into a save state, and reading them back.
#include "cpu/m68k/saved_state.h"

#include "base/bits.h"
#include "cpu/m68k/exceptions.h"
#include "cpu/m68k/m68k.h"
#include "cpu/m68k/status.h"

namespace {

enum Offset : size_t { DATA = 0, ADDRESS = 32, PC = 72, SR = 80, USP = 82, SSP = 86 };

constexpr uint16_t OPCODE_STOP = 0x4E72;
constexpr uint32_t STOP_LENGTH = 4;

} // namespace

void m68k_export_registers(const M68kContext& cpu, std::span<uint8_t> saved) {
    for (size_t n = 0; n < cpu.d.size(); n++) {
        store_le32(&saved[DATA + 4 * n], cpu.d[n]);
        store_le32(&saved[ADDRESS + 4 * n], cpu.a[n]);
    }
    store_le32(&saved[PC], cpu.pc);
    store_le16(&saved[SR], cpu.sr);

    const bool supervisor = cpu.sr & M68K_SR_SUPERVISOR;
    store_le32(&saved[supervisor ? SSP : USP], cpu.a[7]);
    store_le32(&saved[supervisor ? USP : SSP], cpu.inactive_sp);
}

void m68k_import_registers(M68kContext& cpu, ByteView saved) {
    for (size_t n = 0; n < cpu.d.size(); n++) {
        cpu.d[n] = load_le32(&saved[DATA + 4 * n]);
        cpu.a[n] = load_le32(&saved[ADDRESS + 4 * n]);
    }
    cpu.pc = load_le32(&saved[PC]);
    cpu.sr = load_le16(&saved[SR]) & (M68K_SR_SYSTEM_BITS | M68K_CCR_BITS);

    const bool supervisor = cpu.sr & M68K_SR_SUPERVISOR;
    cpu.inactive_sp = load_le32(&saved[supervisor ? USP : SSP]);
    cpu.maps = supervisor ? cpu.super_maps : cpu.user_maps;
}

void m68k_restore_stop(M68kContext& cpu) {
    // The sub instance ignores a request for a level that is still pending, and so would never be woken.
    const bool woken = cpu.instance == M68kInstance::Sub && m68k_interrupt_due(cpu);
    set_bits(cpu.int_state[0], m68k_stop_flag(cpu),
             !woken && m68k_fetch_word(cpu, cpu.pc - STOP_LENGTH) == OPCODE_STOP);
}
