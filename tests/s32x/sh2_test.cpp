// The SH-2's core, in what the third-party cases leave out: which opcodes exist, cycles, exceptions, idle
// loops, and the edges of its memories.
#include "s32x/sh2/step.h"
#include "sh2_fixture.h"
#include "support/folders.h"
#include "support/objdump.h"

#include <algorithm>
#include <map>
#include <random>

namespace {

// With T clear and a NOP after the instruction.
uint32_t cycles_of(const std::string& text) {
    // The table is keyed by the mnemonic as objdump spells it, and an opcode whose mnemonic is not
    // listed costs 1. bt and bt.s are left out because T is clear and they fall through, while bf
    // and bf.s are taken. For branches with a slot the number includes the NOP in it.
    static const std::map<std::string, uint32_t> CYCLES = {
        {"cmp/str", 2}, {"mov.b", 2}, {"mov.w", 2},   {"mov.l", 2},   {"muls.w", 3}, {"mulu.w", 3},
        {"lds.l", 3},   {"stc.l", 3}, {"sts.l", 3},   {"mul.l", 4},   {"mac.w", 4},  {"ldc.l", 4},
        {"tst.b", 4},   {"mac.l", 5}, {"dmuls.l", 4}, {"dmulu.l", 4}, {"and.b", 5},  {"or.b", 5},
        {"xor.b", 5},   {"tas.b", 6}, {"bf", 4},      {"bf.s", 4},    {"bra", 4},    {"bsr", 4},
        {"braf", 4},    {"bsrf", 4},  {"jmp", 4},     {"jsr", 4},     {"rts", 4},    {"rte", 7},
        {"trapa", 12},
    };
    // The mnemonic ends at the first tab or space. A text without operands, such as rts, has
    // neither, and substr then takes all of it.
    const auto found = CYCLES.find(text.substr(0, text.find_first_of("\t ")));
    // A load of SR costs one cycle more than the same load of another control register: ldc r0,sr
    // is 1 + 1 = 2, and ldc.l @r1+,sr is 4 + 1 = 5.
    const bool loads_sr = text.starts_with("ldc") && text.ends_with(",sr");
    return (found == CYCLES.end() ? 1 : found->second) + loads_sr;
}

TEST_F(Sh2Test, RunsExactlyTheOpcodesThatObjdumpKnowsEachInItsCycles) {
    const std::vector<ListedInstruction> listing = objdump_sh2_opcodes();
    ASSERT_EQ(listing.size(), 0x10000u);
    // An opcode that objdump cannot name has an empty text. Pinning their number at 65536 - 53752
    // = 11784 makes a changed or badly parsed listing fail here, not as a puzzling mismatch in the
    // loop below.
    EXPECT_EQ(std::ranges::count(listing, "", &ListedInstruction::text), 0x10000 - 53752);

    constexpr uint16_t BRA_SELF = 0xAFFE;
    for (uint32_t opcode = 0; opcode < 0x10000; opcode++) {
        put(PROGRAM, {uint16_t(opcode), NOP});
        // With DATA in every register, whichever one an opcode uses as its pointer leads into RAM.
        cpu.r.fill(DATA);
        // The status must be cleared each time, as an undefined opcode leaves the core halted and
        // the next one would never run. T must be clear for the cycle table to hold.
        cpu.status = cpu.t = cpu.gbr = 0;
        sh2_set_pc(cpu, PROGRAM + SH2_PC_LEAD);
        const uint32_t cycles = step();
        ASSERT_EQ(bool(cpu.status & SH2_STATUS_HALTED), listing[opcode].text.empty()) << std::hex << opcode;
        // With a NOP in its slot this branch is an idle loop and puts the core to sleep, so its
        // cycles are not those of an ordinary bra. That it is a defined opcode has been checked by
        // now.
        if (opcode == BRA_SELF) continue;
        ASSERT_EQ(cycles, cycles_of(listing[opcode].text)) << listing[opcode].text;
    }
}

TEST_F(Sh2Test, RunsAProgramAlikeInSlicesOfAnyLength) {
    std::ranges::copy(read_bytes(built_rom("tests/sh2_workload.bin")), ram.begin());
    std::vector<std::array<uint32_t, 16>> results;
    // A slice of 7 cycles cuts the program's loops at many points, while 100000 lets them run on.
    // The registers at the end must not tell the difference. The program is copied in once, so
    // each later run starts with the RAM that the one before it left.
    for (const uint32_t slice : {7, 252, 100000}) {
        sh2_reset(cpu, false);
        while (cpu.status == 0)
            run(slice);
        EXPECT_EQ(cpu.r[0], 400u) << "numbers in order";
        results.push_back(cpu.r);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST_F(Sh2Test, MultipliesAccumulatesAndSaturates) {
    constexpr uint16_t MAC_W = 0x421F, MAC_L = 0x021F; // @r1+,@r2+
    // Unsaturated sums wrap at 64 bits, so INT64_MAX + 1 gives INT64_MIN. With S set, mac.l clamps
    // to 48 bits: 2^24 * 2^23 = 2^47 becomes 2^47 - 1, while 2^46 - 1 still fits. For mac.w,
    // 0x7FFFFFF0 + 32 is expected unclamped as 0x80000010, and 0xFFFFFFF0 + 32, which passes 32
    // bits, as INT32_MAX.
    const struct {
        uint16_t opcode;
        bool saturate;
        int32_t a, b;
        int64_t before, after;
    } cases[] = {
        {MAC_W, false, -3, 5, 10, -5},
        {MAC_W, false, 0x7FFF, 0x7FFF, 0x1'FFFFFFFF, 0x1'FFFFFFFF + 0x7FFF * 0x7FFF},
        {MAC_W, true, 4, 8, 0x7FFFFFF0, 0x80000010},
        {MAC_W, true, 4, 8, 0xFFFFFFF0, INT32_MAX},
        {MAC_W, true, -4, 8, -0xFFFFFFF0ll, INT32_MIN},
        {MAC_L, false, INT32_MIN, INT32_MIN, -1, (1ll << 62) - 1},
        {MAC_L, false, 1, 1, INT64_MAX, INT64_MIN},
        {MAC_L, true, 1 << 23, 1 << 23, -1, (1ll << 46) - 1},
        {MAC_L, true, 1 << 24, 1 << 23, 0, (1ll << 47) - 1},
        {MAC_L, true, -(1 << 24), 1 << 23, -1, -(1ll << 47)},
    };
    for (const auto& c : cases) {
        start({c.opcode});
        // Both operands are stored as big-endian longs. A word operand is the low half, so mac.w
        // starts at DATA + 2 and DATA + 6 and mac.l at DATA and DATA + 4. Post-increment then
        // brings both sizes to the same final addresses.
        const uint32_t size = c.opcode == MAC_W ? 2 : 4;
        store_be32(&ram[DATA], uint32_t(c.a));
        store_be32(&ram[DATA + 4], uint32_t(c.b));
        cpu.r[1] = DATA + 4 - size;
        cpu.r[2] = DATA + 8 - size;
        cpu.s = c.saturate;
        cpu.mach = uint32_t(c.before >> 32);
        cpu.macl = uint32_t(c.before);
        step();
        EXPECT_EQ(int64_t(uint64_t(cpu.mach) << 32 | cpu.macl), c.after) << c.a << " * " << c.b;
        EXPECT_EQ(cpu.r[1], DATA + 4);
        EXPECT_EQ(cpu.r[2], DATA + 8);
    }
}

TEST_F(Sh2Test, ComparesStringsByteByByte) {
    // T is set if any one of the four bytes is equal, so the first four values match in one
    // position each. The last differs from 0x12345678 by an XOR of 0x81010101, which leaves no
    // byte zero and so no match, though three of them are only one bit apart.
    for (const auto& [other, same] :
         {std::pair{0x12000000u, 1}, {0x340000, 1}, {0x5600, 1}, {0x78, 1}, {0x93355779, 0}}) {
        start({0x212C}); // cmp/str r2,r1
        cpu.r[1] = 0x12345678;
        cpu.r[2] = other;
        step();
        EXPECT_EQ(cpu.t, same) << std::hex << other;
    }
}

TEST_F(Sh2Test, TrapReturnsToTheNextInstruction) {
    start({0xC320, SLEEP});                 // trapa #0x20
    put(handler(0x20), {0x0008, RTE, NOP}); // clrt
    // 0x351 has T set. The handler clears T, so finding 0x351 again at the end proves that RTE
    // took SR from the stack and did not just keep the current one.
    sh2_set_sr(cpu, 0x351);
    step();
    EXPECT_EQ(cpu.pc, handler(0x20));
    // SR is pushed first and the return address below it. That address is PROGRAM + 2, the SLEEP,
    // because a trap resumes after itself.
    EXPECT_EQ(long_at(STACK - 4), 0x351u);
    EXPECT_EQ(long_at(STACK - 8), PROGRAM + 2);
    EXPECT_EQ(run(100), 100u);
    EXPECT_EQ(cpu.pc, PROGRAM + 4);
    EXPECT_EQ(sh2_get_sr(cpu), 0x351u);
    EXPECT_EQ(cpu.r[15], STACK);
    EXPECT_EQ(cpu.status, SH2_STATUS_SLEEPING);
    EXPECT_EQ(run(100), 99u);
}

TEST_F(Sh2Test, TakesInterruptsByLevelAsSoonAsTheMaskAllows) {
    start({0x7101, 0x400E, 0x7101, SLEEP}); // add #1,r1; ldc r0,sr; add #1,r1
    put(handler(70), {0x6213, RTE, NOP});   // Level 12: mov r1,r2
    put(handler(69), {0x6323, RTE, NOP});   // Level 10: mov r2,r3
    // A level must be above the mask to be taken, so at 12 both requests wait until ldc clears it.
    // Level 12 then enters before the second add and copies r1 = 1 into r2. Level 10 follows and
    // copies that 1 into r3; had it come first, r3 would be 0. The second add makes r1 2.
    cpu.imask = 12;
    sh2_raise_interrupt(cpu, 10);
    sh2_raise_interrupt(cpu, 12);
    run(200);
    EXPECT_EQ(std::tie(cpu.r[1], cpu.r[2], cpu.r[3]), std::tuple(2, 1, 1));

    // The core is asleep by now, and the NMI wakes it. The mask goes to 15, and the address saved
    // is PROGRAM + 8, just past the SLEEP, so that returning would not sleep again.
    sh2_raise_nmi(cpu);
    EXPECT_EQ(step(), 12u);
    EXPECT_EQ(cpu.pc, handler(11) + 2);
    EXPECT_EQ(cpu.imask, 15u);
    EXPECT_EQ(long_at(STACK - 8), PROGRAM + 8);
}

TEST_F(Sh2Test, DevicesChargeWaitStatesAndInterruptAfterTheInstruction) {
    Sh2Handlers device = SH2_UNMAPPED;
    // Index 2 is the handler for longs, after those for bytes and words. It runs in the middle of
    // the mov.l, so both the wait and the interrupt arise while an instruction is unfinished.
    device.write[2] = [](Sh2Context& cpu, uint32_t, uint32_t) {
        sh2_wait(cpu, 30);
        sh2_raise_interrupt(cpu, 8);
    };
    sh2_map_handlers(cpu, 1, device);
    start({0x2102, 0x7201});            // mov.l r0,@r1; add #1,r2
    put(handler(68), {0xAFFE, 0x7301}); // bra .; add #1,r3
    cpu.r[1] = 0x01000000;
    // The store takes 2 cycles, the device's wait 30, the entry into the handler 12, and ten turns
    // of its loop 4 each. r2 stays 0 because the interrupt comes before the add that follows the
    // store. The add in the loop's slot keeps it from counting as idle, so r3 counts the turns.
    EXPECT_EQ(run(2 + 30 + 12 + 10 * 4), 84u);
    EXPECT_EQ(std::tie(cpu.r[2], cpu.r[3]), std::tuple(0, 10));
}

TEST_F(Sh2Test, CutsDelayLoopsShort) {
    // The first step runs only the dt, which leaves 999, and the second starts at the branch. An
    // empty loop is finished at once and charged for its 999 turns. An add in the slot forbids
    // that, so one branch is run and 999 remain. In the last case 0x40000000 turns of 4 cycles
    // make 2^32, which is capped at UINT32_MAX.
    const struct {
        Code code;
        uint32_t count, cycles, left;
    } cases[] = {
        {{0x4110, 0x8BFD}, 1000, 999 * 4, 0}, // dt r1; bf
        {{0x4110, 0x8FFD, NOP}, 1000, 999 * 5, 0},
        {{0x4110, 0x8FFD, 0x7201}, 1000, 4, 999},
        {{0x4110, 0x8BFD}, 0x40000001, UINT32_MAX, 0},
    };
    for (const auto& c : cases) {
        start(c.code);
        cpu.r[1] = c.count;
        step();
        EXPECT_EQ(step(), c.cycles);
        EXPECT_EQ(cpu.r[1], c.left);
        EXPECT_EQ(cpu.pc, c.left ? PROGRAM : PROGRAM + 4);
    }
}

// One instruction at a time, no turn of a loop is ever skipped.
TEST_F(Sh2Test, ShortLoopsEndASliceAsIfEveryTurnWereRun) {
    Code harmless; // On R0 to R2, so that they often depend on each other.
    for (unsigned opcode = 0; opcode < 0x10000; opcode++) {
        // The table is indexed by the opcode with its bytes swapped. Masks below 8 have only bits
        // 0 to 2 set, so neither the reads nor the writes go beyond R0 to R2.
        const Sh2RegisterUse use = sh2_dispatch().register_use[byte_swap(uint16_t(opcode))];
        if ((use.reads | use.writes) < 8 && (opcode & 0xC0) == 0) harmless.push_back(uint16_t(opcode));
    }
    std::mt19937 random(13);
    // std::ref matters: passed by value, the generator would be copied, and the draws that follow
    // would repeat the numbers just put into RAM.
    std::ranges::generate(ram.begin() + PROGRAM, ram.end(), std::ref(random));
    sh2_map_handlers(cpu, sh2_page(SH2_ONCHIP_BASE), SH2_UNMAPPED);

    for (int round = 0; round < 20000; round++) {
        Code code(1 + random() % 4);
        std::ranges::generate(code, [&] { return harmless[random() % harmless.size()]; });
        // The branch goes in before the last of the n words, so that this word is its slot or what
        // follows it. Its displacement is -(n + 1) words, which always leads to the start: for n =
        // 3 it sits at offset 4, and 4 + 4 - 8 = 0. Steps of 0x200 choose among the four kinds.
        const auto branch = uint16_t(0x89FF - code.size() + random() % 4 * 0x200); // bt, bf, bt/s or bf/s
        code.insert(code.end() - 1, branch);
        code.insert(code.end(), {0xAFFC, NOP}); // Back to the branch.
        const uint32_t values = random(), cycles = 1 + random() % 100;
        // Given the whole budget as one slice, the core may skip turns; in slices of 1 it cannot.
        // The cycle counter is part of the result, so skipped turns have to be charged exactly,
        // and the slice has to end at the same instruction.
        const auto outcome = [&](uint32_t slice) {
            start(code);
            cpu.r = {values & 0xFF, values >> 8 & 0xFF, values >> 16};
            while (cpu.cycle_counter < cycles)
                sh2_execute(cpu, cpu.cycle_counter + slice);
            return std::tuple(cpu.r, cpu.t, cpu.pc, cpu.cycle_counter);
        };
        ASSERT_EQ(outcome(cycles), outcome(1)) << testing::PrintToString(code);
    }
}

TEST_F(Sh2Test, StopsWhereItShould) {
    // The idle cases differ from the working one only by what the slot does. With SLEEP in a slot
    // the pc stays at PROGRAM + 4 and the branch is lost. With a jump in a slot the BSR wins: 4 +
    // 0x10 * 2 = 0x24. The last case gets its address by sign extension of 0x80.
    const struct {
        const char* name;
        Code code;
        uint8_t status;
        uint32_t pc;
    } cases[] = {
        {"a branch to itself", {0xAFFE, NOP}, SH2_STATUS_SLEEPING, PROGRAM},
        {"a loop of NOPs", {NOP, 0xAFFD, NOP}, SH2_STATUS_SLEEPING, PROGRAM},
        {"a loop that works", {0xAFFE, 0x7101}, 0, PROGRAM},
        {"SLEEP in a slot", {0xA010, SLEEP}, SH2_STATUS_SLEEPING, PROGRAM + 4},
        {"a jump in a slot", {0xB010, 0x402B}, SH2_STATUS_SLEEPING, PROGRAM + 0x24},
        {"an undefined opcode", {NOP, 0xFFFF}, SH2_STATUS_HALTED, PROGRAM + 2},
        {"a jump out of memory", {0xE080, 0x402B, NOP}, SH2_STATUS_NO_FETCH, 0xFFFFFF80},
    };
    for (const auto& c : cases) {
        start(c.code);
        // The slice is used up whether or not the core stops on the way, so its clock keeps pace
        // with the rest of the machine.
        EXPECT_EQ(run(100), 100u) << c.name;
        EXPECT_EQ(cpu.status, c.status) << c.name;
        EXPECT_EQ(cpu.pc, c.pc) << c.name;
        sh2_reset(cpu, false);
        // A reset ends sleep and a failed fetch, but a core halted by an undefined opcode stays
        // halted.
        EXPECT_EQ(cpu.status, c.status & SH2_STATUS_HALTED) << c.name;
    }
}

// The program reads words that hold their own addresses. The expected addresses are worked out in its
// comments: from the target + 2 in the slot of a taken branch, from the load's own address + 4 elsewhere.
TEST_F(Sh2Test, ConstantInTheSlotOfATakenBranchIsFoundFromTheTarget) {
    std::ranges::copy(read_bytes(built_rom("tests/sh2_slots.bin")), ram.begin());
    sh2_reset(cpu, false);
    run(10000);
    ASSERT_EQ(cpu.status, SH2_STATUS_SLEEPING);
    // The rows must keep the order in which the program stores its results, one long each from
    // DATA on. MOV.L reads two neighbouring words, hence 0x1910 and 0x1912 in one value, while
    // MOVA gives the address itself.
    const struct {
        const char* branch;
        uint32_t value;
    } cases[] = {
        {"BRA, MOV.W", 0x1812},
        {"BSR, MOV.L", 0x19101912},
        {"JMP, MOV.L", 0x1A141A16},
        {"JSR, MOVA", 0x1B14},
        {"RTS, MOV.W", 0x1C24},
        {"RTE, MOV.L", 0x1D0C1D0E},
        {"BRAF, MOVA", 0x1E0C},
        {"BSRF, MOV.W", 0x1F82},
        {"BT/S, MOV.L", 0x20802082},
        {"BF/S, MOVA", 0x2188},
        {"BT/S not taken, MOV.W", 0x2212},
        {"BF/S not taken, MOV.L", 0x23102312},
    };
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(long_at(DATA + i * 4), cases[i].value) << cases[i].branch;
}

TEST_F(Sh2Test, NeverLeavesItsMemory) {
    // Each load reaches 1024 bytes past its own address, so those in the last 1024 bytes of RAM
    // ask for constants beyond its end. The run of them also leads the core itself to the end,
    // where fetching has to stop.
    put(RAM_SIZE - 2000, Code(1000, 0xD1FF)); // mov.l @(1020,pc),r1
    start({0x402B, NOP});                     // jmp @r0
    cpu.r[0] = RAM_SIZE - 2000;
    run(10000);
    EXPECT_EQ(cpu.status, SH2_STATUS_NO_FETCH);
    EXPECT_EQ(cpu.pc, RAM_SIZE - 2);
    EXPECT_FALSE(sh2_execute(cpu, 20000));

    start({0x2102, 0x6212}); // mov.l r0,@r1; mov.l @r1,r2
    cpu.r[0] = 0x11223344;
    // A long at the last byte wraps around: 0x11 goes to the end of RAM and 0x22, 0x33, 0x44 to
    // addresses 0 to 2. The load must wrap in the same way to get the value back.
    cpu.r[1] = RAM_SIZE - 1;
    run(4);
    EXPECT_EQ(cpu.r[2], 0x11223344u);
    EXPECT_EQ(long_at(0), 0x22334400u);
}

// The sanitizers are the judges of this one.
TEST_F(Sh2Test, SurvivesRandomCode) {
    std::mt19937 random(32);
    // The same 256 bytes serve as data and as code, so the random program overwrites itself.
    // Register values up to 299 and start addresses up to 263 lie on both sides of the end.
    Bytes small(256);
    sh2_map_ram(cpu, 0, small);
    cpu.fetch_regions = {{0, small}};
    for (int round = 0; round < 20000; round++) {
        if (round % 16 == 0) std::ranges::generate(small, std::ref(random));
        for (uint32_t& r : cpu.r)
            r = random() % 2 ? random() % 300 : SH2_ONCHIP_BASE + random() % SH2_ONCHIP_SIZE;
        cpu.status = 0;
        // A round may have switched the DMA controller on through the on-chip registers, and it
        // would carry over into the next one.
        cpu.onchip.dmac.dmaor = 0;
        sh2_set_pc(cpu, random() % 264);
        sh2_raise_interrupt(cpu, random() % 64 ? 0 : 15);
        run(1 + random() % 600);
        ASSERT_FALSE(cpu.status & SH2_STATUS_RUNNING);
    }
}

} // namespace
