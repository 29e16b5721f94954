// The CD add-on's block of a save state.
#include "cpu/m68k/m68k.h"
#include "savedata/state.h"
#include "segacd/gate_array.h"
#include "segacd/pcm.h"
#include "segacd/sub_bus.h"
#include "support/cd.h"

#include <gtest/gtest.h>

namespace {

// Where the add-on's block begins in the state; the offsets below count from here.
constexpr size_t BLOCK = 0x22500;

TEST(CdState, HoldsTheSubCpuAndTheLastByteOfEachMemory) {
    start_idle_cd();
    M68kContext& cpu = m68k_sub_context;
    scd_sub_write_word(0x100, 0x4E72); // STOP
    // STOP and its operand take four bytes, so a CPU waiting at 0x100 has its pc at 0x104. The CPU
    // is never run here: the import has to recognise the wait from the opcode before the pc.
    cpu.pc = 0x104;
    // SR 0 is user mode, so a7 is the user stack pointer and inactive_sp the supervisor's. The
    // block stores them in that order.
    cpu.sr = 0;
    cpu.a[7] = 0x1111;
    cpu.inactive_sp = 0x2222;
    scd_sub_write_word(0x7FFFE, 0x1234);
    scd_sub_write_word(0xBFFFE, 0x5678);
    pcm_wave_ram.back() = 0x9A;

    const Bytes state = state_export();
    ASSERT_EQ(state.size(), BLOCK + 0xE0000);
    EXPECT_EQ(load_le32(&state[BLOCK + 72]), 0x104u);
    EXPECT_EQ(load_le32(&state[BLOCK + 82]), 0x1111u);
    EXPECT_EQ(load_le32(&state[BLOCK + 86]), 0x2222u);
    // The sub CPU's memories lie in the block at their bus address + 0x1000: 0x7FFFE is found at
    // 0x80FFE and 0xBFFFE at 0xC0FFE.
    EXPECT_EQ(load_le16(&state[BLOCK + 0x80FFE]), 0x1234);
    EXPECT_EQ(load_le16(&state[BLOCK + 0xC0FFE]), 0x5678);
    EXPECT_EQ(state[BLOCK + 0xD0FFF], 0x9A);

    start_idle_cd();
    const Bytes fresh = state_export();
    state_import(state);
    EXPECT_TRUE(state_export() == state);
    EXPECT_TRUE(cpu.int_state[0] & M68K_SUB_STOP_FLAG);
    // The reference still names the same global context, so this shows that a state without the
    // STOP also ends a wait left by the state before.
    state_import(fresh);
    EXPECT_FALSE(cpu.int_state[0] & M68K_SUB_STOP_FLAG);
}

// The drive reports only after a command, and gets one only in answer to its interrupt.
TEST(CdState, LoadingKeepsThePendingInterruptOfTheDrive) {
    start_idle_cd();
    const Bytes state = state_export();
    // Raised after the export, the interrupt is not in the state. It has to survive the import, as
    // the second raise confirms by finding it pending.
    m68k_raise_interrupt(m68k_sub_context, SCD_IRQ_CDD);
    state_import(state);
    EXPECT_EQ(m68k_raise_interrupt(m68k_sub_context, SCD_IRQ_CDD), M68K_RAISE_ALREADY_PENDING);
}

// A level that is pending cannot be raised again, so nothing else might ever end the wait.
TEST(CdState, APendingInterruptWakesASubCpuThatWasSavedWaiting) {
    start_idle_cd();
    M68kContext& cpu = m68k_sub_context;
    scd_sub_write_word(0x72, 0x200);   // The drive's vector.
    scd_sub_write_word(0x100, 0x4E72); // STOP
    scd_sub_write_word(0x200, 0x60FE); // bra.s to itself
    // The drive interrupts at level 4. A mask of 3 lets it through, and the CPU ends in the
    // handler's loop at 0x200; a mask of 4 holds it back, and the CPU stays behind the STOP at
    // 0x104.
    for (const auto& [sr, pc_after] : {std::pair{0x2300, 0x200u}, {0x2400, 0x104u}}) {
        cpu.pc = 0x104;
        cpu.sr = sr;
        cpu.a[7] = 0x1000;
        const Bytes state = state_export();
        m68k_raise_interrupt(cpu, SCD_IRQ_CDD);
        state_import(state);
        m68k_execute(cpu, cpu.cycle_counter + 100);
        EXPECT_EQ(cpu.pc, pc_after);
    }
}

TEST(CdState, HoldsTheBanksInterleaved) {
    start_idle_cd();
    // This splits the word RAM into two banks, and the sub CPU sees its own at 0xC0000. In the
    // state the banks alternate word by word: the bank's word 1 becomes word 1 * 2 + 1 = 3, which
    // is byte 6 after 0x81000.
    scd_sub_write_byte(0xFF8003, 4);
    scd_sub_write_word(0xC0002, 0x1234);
    const Bytes state = state_export();
    EXPECT_EQ(load_le16(&state[BLOCK + 0x81006]), 0x1234);
    scd_sub_write_word(0xC0002, 0);
    state_import(state);
    EXPECT_EQ(scd_sub_read_word(0xC0002), 0x1234);
}

} // namespace
