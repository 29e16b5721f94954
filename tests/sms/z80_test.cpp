// The Master System Z80's runs and interrupts: what single-instruction cases cannot show.
#include "fixture.h"
#include "sms/memory.h"
#include "sms/z80.h"
#include "support/folders.h"
#include "support/z80_vectors.h"

namespace {

// The tests put short programs in a cartridge or in mapped memory, run the Z80 a line at a time,
// and look at its registers, its stack and the cycles left over. They cover what depends on
// several instructions or lines: compiled code, interrupts around EI and HALT, loops that use no
// cycles, and messages about bad opcodes.
constexpr uint8_t INC_A = 0x3C, HALT = 0x76, DI = 0xF3, EI = 0xFB;

uint16_t return_address() {
    return sms_memory_read(sms_z80.sp) | sms_memory_read(sms_z80.sp + 1) << 8;
}

TEST(SmsZ80, CompiledCGivesTheHostsResults) {
    start_sms();
    Bytes ram = read_bytes(built_rom("tests/z80_workload.bin"));
    ram.resize(SMS_PAGE_SIZE);
    sms_read_map[0] = sms_write_map[0] = ram.data();
    // The limit on lines makes a program that never halts fail the comparison instead of hanging
    // the test.
    for (int line = 0; line < 100000 && !(sms_z80.iff & SMS_IFF_HALTED); ++line)
        sms_z80_run(sms_z80);
    EXPECT_EQ(z80_workload_results(ram), z80_workload_on_host());
}

TEST(SmsZ80, InterruptsResumeAfterHalt) {
    const struct {
        uint8_t set_mode;
        uint16_t vector, target;
    } cases[] = {{0x46, 0xD7, 0x10},
                 {0x46, 0x00, 4},
                 {0x56, 0xD7, 0x38},
                 {0x5E, 0xFF, 0x1234},
                 {0x5E, SMS_VECTOR_NMI, 0x66}};
    for (const auto& c : cases) {
        Bytes image = sms_cartridge({0xED, c.set_mode, EI, HALT});
        store_le16(&image[0xFF], 0x1234);
        start_sms(image);
        sms_z80_interrupt(sms_z80, SMS_VECTOR_IRQ); // Too early, and forgotten.
        sms_z80_run(sms_z80);
        sms_z80_run(sms_z80);
        EXPECT_EQ(sms_z80.pc, 3);

        sms_z80_interrupt(sms_z80, c.vector);
        EXPECT_EQ(sms_z80.pc, c.target);
        EXPECT_EQ(return_address(), 4);
        // An NMI clears the first flag and keeps the second, so that the old setting can be
        // restored. An ordinary interrupt clears both.
        EXPECT_EQ(sms_z80.iff & (SMS_IFF_1 | SMS_IFF_2), c.vector == SMS_VECTOR_NMI ? SMS_IFF_2 : 0);
    }
}

TEST(SmsZ80, EiTakesEffectAfterTheNextInstructionAndLosesNoTime) {
    start_sms(sms_cartridge({EI, DI, INC_A, EI, INC_A, INC_A}));
    sms_z80.pending_vector = SMS_VECTOR_IRQ;
    sms_z80_run(sms_z80);
    // The first EI is undone by the DI that follows it. The second lets INC A run, so the
    // interrupt returns to address 5.
    EXPECT_EQ(return_address(), 5);
    // Five instructions run before the interrupt and 52 after it.
    EXPECT_EQ(sms_z80.pc, 0x38 + 52); // 57 instructions of four cycles.
    EXPECT_EQ(sms_z80.cycles_left, SMS_CYCLES_PER_LINE - 1);
}

TEST(SmsZ80, LoopsThatCostNothingStillEndTheirLine) {
    for (const Bytes& program :
         {Bytes{0xDD, 0xC3, 0, 0}, Bytes{0xDD, EI, 0xDD, DI, 0xED, 0x00, 0xFD, 0xC3, 0, 0},
          Bytes{0xDD, EI, 0xDD, 0xDD, 0xED, 0xED, 0xED, 0xFE, 0xDD, 0xC3, 0, 0}}) {
        start_sms(sms_cartridge(program));
        sms_z80_run(sms_z80);
        EXPECT_NEAR(sms_z80.cycles_left, SMS_CYCLES_PER_LINE, 1);
    }
}

TEST(SmsZ80, OnlyFreeInstructionsInARowOrLineAfterLineEndALine) {
    Bytes program;
    for (int i = 0; i < 8000; ++i)
        program.insert(program.end(), {0xED, 0x00});
    program.insert(program.end(), {INC_A, 0xC3, 0, 0});
    start_sms(sms_cartridge(program));
    sms_z80_run(sms_z80);
    // The 8000 free instructions add nothing to INC A and JP, which take 4 and 10 cycles. Sixteen
    // rounds are 224 cycles, and the seventeenth crosses the end of the line.
    EXPECT_EQ(sms_z80.a, 17); // Rounds of 14 cycles.

    // That cannot go on line after line, which would be 1,600 more rounds.
    int rounds = 0;
    for (int line = 0; line < 100; ++line) {
        sms_z80.a = 0;
        sms_z80_run(sms_z80);
        rounds += sms_z80.a;
    }
    EXPECT_LT(rounds, 30);
}

TEST(SmsZ80, BadOpcodesAreReportedOnRequest) {
    // ED FE runs without a message, and the message for FD ED carries no tag.
    start_sms(sms_cartridge({0xED, 0x4C, 0xED, 0xFE, 0xDD, 0xED, 0xFD, 0xED, 0xFD, 0xCB, 0x05, 0x80, HALT}));
    sms_z80.report_bad_opcodes = true;
    sms_z80.message_tag = 0xAB;
    testing::internal::CaptureStdout();
    sms_z80_run(sms_z80);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Z80 AB] Unrecognized instruction: ED 4C at PC=0000\n"
              "[Z80 AB] Unrecognized instruction: DD ED at PC=0004\n"
              "Unrecognized instruction: FD ED at PC=0006\n"
              "[Z80 AB] Unrecognized instruction: FD CB 05 80 at PC=0008\n");
}

} // namespace
