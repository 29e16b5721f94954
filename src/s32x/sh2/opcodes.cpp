// The SH-2's instruction set as a list of opcode patterns with their cycles, and the dispatch tables
// that are built from it.
#include "base/bits.h"
#include "s32x/sh2/arithmetic.h"
#include "s32x/sh2/branches.h"
#include "s32x/sh2/polling.h"
#include "s32x/sh2/transfers.h"

namespace {

using enum Sh2Addressing;
using enum Sh2Fill;
using enum Sh2Link;
using enum Sh2Register;
using Byte = uint8_t;
using Word = uint16_t;
using Long = uint32_t;

// The bits of an opcode that are its operands.
enum Sh2Format : uint16_t {
    SH2_FMT_0 = 0x0000,
    SH2_FMT_N = 0x0F00,
    SH2_FMT_NM = 0x0FF0,
    SH2_FMT_MD = 0x00FF,
    SH2_FMT_I = 0x00FF,
    SH2_FMT_NMD = 0x0FFF,
    SH2_FMT_NI = 0x0FFF,
    SH2_FMT_D12 = 0x0FFF,
    SH2_FMT_D3 = 0x0007,
};

// The general registers that an instruction reads and writes, for those that may stand in a polling loop.
// M_TO_N computes Rn from Rm or from the memory at it; ON_N only sets T by looking at Rn.
struct Flow {
    unsigned reads, writes;
};

constexpr unsigned RN = 1, RM = 2, RZERO = 4, ANY = 8;
constexpr Flow TO_N{0, RN}, N_TO_N{RN, RN}, M_TO_N{RM, RN}, NM_TO_N{RN | RM, RN}, R0M_TO_N{RZERO | RM, RN};
constexpr Flow TO_R0{0, RZERO}, M_TO_R0{RM, RZERO}, R0_TO_R0{RZERO, RZERO};
constexpr Flow ON_N{RN, 0}, ON_NM{RN | RM, 0}, ON_R0{RZERO, 0}, ON_NONE{0, 0};
constexpr Flow NO_POLL{ANY, ANY};

struct HandlerPair {
    Sh2Handler normal;
    Sh2Handler delay_slot;
};

struct Sh2OpcodePattern {
    Sh2Format format;
    uint16_t base;
    HandlerPair handlers;
    Flow flow = NO_POLL;
};

template <Sh2Operation operation, int cycles, Sh2Slot slot>
void run_plain(Sh2Step& s) {
    operation(s);
    s.finish<slot>(cycles);
}

template <class Transfer, int cycles, Sh2Slot slot>
void run_transfer(Sh2Step& s) {
    if (Transfer::try_direct(s)) return s.finish<slot>(cycles);
    s.pass_to(sh2_handler<run_plain<Transfer::through_handler, cycles, slot>>);
}

template <Sh2Operation operation, int cycles = 1>
constexpr HandlerPair PLAIN{sh2_handler<run_plain<operation, cycles, Sh2Slot::NORMAL>>,
                            sh2_handler<run_plain<operation, cycles, Sh2Slot::DELAY>>};

template <class Transfer, int cycles>
constexpr HandlerPair TRANSFER{sh2_handler<run_transfer<Transfer, cycles, Sh2Slot::NORMAL>>,
                               sh2_handler<run_transfer<Transfer, cycles, Sh2Slot::DELAY>>};

// The PC that these read is another in a delay slot, so each place has a form of its own.
constexpr HandlerPair MOVA{sh2_handler<run_plain<sh2_op_mova<Sh2Slot::NORMAL>, 1, Sh2Slot::NORMAL>>,
                           sh2_handler<run_plain<sh2_op_mova<Sh2Slot::DELAY>, 1, Sh2Slot::DELAY>>};

template <class T>
constexpr HandlerPair LOAD_CONSTANT{
    sh2_handler<run_transfer<Sh2LoadConstant<T, Sh2Slot::NORMAL>, 2, Sh2Slot::NORMAL>>,
    sh2_handler<run_transfer<Sh2LoadConstant<T, Sh2Slot::DELAY>, 2, Sh2Slot::DELAY>>};

template <class T, Sh2Addressing mode, Sh2Register base, Sh2Register target, int cycles = 2>
constexpr HandlerPair LOAD = TRANSFER<Sh2Load<T, mode, base, target>, cycles>;

template <class T, Sh2Register source, Sh2Addressing mode, Sh2Register base, int cycles = 2>
constexpr HandlerPair STORE = TRANSFER<Sh2Store<T, source, mode, base>, cycles>;

// A branch charges its own cycles, and may not stand in a delay slot.
template <Sh2Operation operation>
constexpr HandlerPair BRANCH{sh2_handler<operation>, sh2_handler<sh2_op_undefined_delay_slot>};

// A later pattern overrides an earlier one.
constexpr Sh2OpcodePattern SH2_OPCODE_PATTERNS[] = {
    // Moves between registers
    {SH2_FMT_NM, 0x6003, PLAIN<sh2_op_move<M, N>>, M_TO_N},   // MOV Rm,Rn
    {SH2_FMT_NI, 0xE000, PLAIN<sh2_op_move_immediate>, TO_N}, // MOV #imm,Rn
    {SH2_FMT_I, 0xC700, MOVA},                                // MOVA @(disp,PC),R0
    {SH2_FMT_N, 0x0029, PLAIN<sh2_op_movt>},                  // MOVT Rn
    {SH2_FMT_NM, 0x6008, PLAIN<sh2_op_swap_bytes>, M_TO_N},   // SWAP.B Rm,Rn
    {SH2_FMT_NM, 0x6009, PLAIN<sh2_op_swap_words>, M_TO_N},   // SWAP.W Rm,Rn
    {SH2_FMT_NM, 0x200D, PLAIN<sh2_op_xtrct>},                // XTRCT Rm,Rn

    // Loads
    {SH2_FMT_NI, 0x9000, LOAD_CONSTANT<Word>, TO_N},             // MOV.W @(disp,PC),Rn
    {SH2_FMT_NI, 0xD000, LOAD_CONSTANT<Long>, TO_N},             // MOV.L @(disp,PC),Rn
    {SH2_FMT_NM, 0x6000, LOAD<Byte, INDIRECT, M, N>, M_TO_N},    // MOV.B @Rm,Rn
    {SH2_FMT_NM, 0x6001, LOAD<Word, INDIRECT, M, N>, M_TO_N},    // MOV.W @Rm,Rn
    {SH2_FMT_NM, 0x6002, LOAD<Long, INDIRECT, M, N>, M_TO_N},    // MOV.L @Rm,Rn
    {SH2_FMT_NM, 0x6004, LOAD<Byte, INCREMENT, M, N>},           // MOV.B @Rm+,Rn
    {SH2_FMT_NM, 0x6005, LOAD<Word, INCREMENT, M, N>},           // MOV.W @Rm+,Rn
    {SH2_FMT_NM, 0x6006, LOAD<Long, INCREMENT, M, N>},           // MOV.L @Rm+,Rn
    {SH2_FMT_NM, 0x000C, LOAD<Byte, INDEXED, M, N>, R0M_TO_N},   // MOV.B @(R0,Rm),Rn
    {SH2_FMT_NM, 0x000D, LOAD<Word, INDEXED, M, N>, R0M_TO_N},   // MOV.W @(R0,Rm),Rn
    {SH2_FMT_NM, 0x000E, LOAD<Long, INDEXED, M, N>, R0M_TO_N},   // MOV.L @(R0,Rm),Rn
    {SH2_FMT_MD, 0x8400, LOAD<Byte, DISPLACED, M, R0>, M_TO_R0}, // MOV.B @(disp,Rm),R0
    {SH2_FMT_MD, 0x8500, LOAD<Word, DISPLACED, M, R0>, M_TO_R0}, // MOV.W @(disp,Rm),R0
    {SH2_FMT_NMD, 0x5000, LOAD<Long, DISPLACED, M, N>, M_TO_N},  // MOV.L @(disp,Rm),Rn
    {SH2_FMT_I, 0xC400, LOAD<Byte, DISPLACED, GBR, R0>, TO_R0},  // MOV.B @(disp,GBR),R0
    {SH2_FMT_I, 0xC500, LOAD<Word, DISPLACED, GBR, R0>, TO_R0},  // MOV.W @(disp,GBR),R0
    {SH2_FMT_I, 0xC600, LOAD<Long, DISPLACED, GBR, R0>, TO_R0},  // MOV.L @(disp,GBR),R0

    // Stores
    {SH2_FMT_NM, 0x2000, STORE<Byte, M, INDIRECT, N>},    // MOV.B Rm,@Rn
    {SH2_FMT_NM, 0x2001, STORE<Word, M, INDIRECT, N>},    // MOV.W Rm,@Rn
    {SH2_FMT_NM, 0x2002, STORE<Long, M, INDIRECT, N>},    // MOV.L Rm,@Rn
    {SH2_FMT_NM, 0x2004, STORE<Byte, M, DECREMENT, N>},   // MOV.B Rm,@-Rn
    {SH2_FMT_NM, 0x2005, STORE<Word, M, DECREMENT, N>},   // MOV.W Rm,@-Rn
    {SH2_FMT_NM, 0x2006, STORE<Long, M, DECREMENT, N>},   // MOV.L Rm,@-Rn
    {SH2_FMT_NM, 0x0004, STORE<Byte, M, INDEXED, N>},     // MOV.B Rm,@(R0,Rn)
    {SH2_FMT_NM, 0x0005, STORE<Word, M, INDEXED, N>},     // MOV.W Rm,@(R0,Rn)
    {SH2_FMT_NM, 0x0006, STORE<Long, M, INDEXED, N>},     // MOV.L Rm,@(R0,Rn)
    {SH2_FMT_MD, 0x8000, STORE<Byte, R0, DISPLACED, M>},  // MOV.B R0,@(disp,Rm)
    {SH2_FMT_MD, 0x8100, STORE<Word, R0, DISPLACED, M>},  // MOV.W R0,@(disp,Rm)
    {SH2_FMT_NMD, 0x1000, STORE<Long, M, DISPLACED, N>},  // MOV.L Rm,@(disp,Rn)
    {SH2_FMT_I, 0xC000, STORE<Byte, R0, DISPLACED, GBR>}, // MOV.B R0,@(disp,GBR)
    {SH2_FMT_I, 0xC100, STORE<Word, R0, DISPLACED, GBR>}, // MOV.W R0,@(disp,GBR)
    {SH2_FMT_I, 0xC200, STORE<Long, R0, DISPLACED, GBR>}, // MOV.L R0,@(disp,GBR)

    // Arithmetic
    {SH2_FMT_NI, 0x7000, PLAIN<sh2_op_add_immediate>, N_TO_N},         // ADD #imm,Rn
    {SH2_FMT_NM, 0x300C, PLAIN<sh2_op_binary<std::plus<>>>, NM_TO_N},  // ADD Rm,Rn
    {SH2_FMT_NM, 0x300E, PLAIN<sh2_op_addc>},                          // ADDC Rm,Rn
    {SH2_FMT_NM, 0x300F, PLAIN<sh2_op_with_overflow<std::plus<>>>},    // ADDV Rm,Rn
    {SH2_FMT_NM, 0x3008, PLAIN<sh2_op_binary<std::minus<>>>, NM_TO_N}, // SUB Rm,Rn
    {SH2_FMT_NM, 0x300A, PLAIN<sh2_op_subc>},                          // SUBC Rm,Rn
    {SH2_FMT_NM, 0x300B, PLAIN<sh2_op_with_overflow<std::minus<>>>},   // SUBV Rm,Rn
    {SH2_FMT_NM, 0x600B, PLAIN<sh2_op_unary<std::negate<>>>},          // NEG Rm,Rn
    {SH2_FMT_NM, 0x600A, PLAIN<sh2_op_negc>},                          // NEGC Rm,Rn
    {SH2_FMT_NM, 0x600C, PLAIN<sh2_op_extend<uint8_t>>, M_TO_N},       // EXTU.B Rm,Rn
    {SH2_FMT_NM, 0x600D, PLAIN<sh2_op_extend<uint16_t>>, M_TO_N},      // EXTU.W Rm,Rn
    {SH2_FMT_NM, 0x600E, PLAIN<sh2_op_extend<int8_t>>, M_TO_N},        // EXTS.B Rm,Rn
    {SH2_FMT_NM, 0x600F, PLAIN<sh2_op_extend<int16_t>>, M_TO_N},       // EXTS.W Rm,Rn
    {SH2_FMT_N, 0x4010, PLAIN<sh2_op_dt>},                             // DT Rn

    // Multiplication and division
    {SH2_FMT_NM, 0x200E, PLAIN<sh2_op_multiply<uint16_t>, 3>},      // MULU.W Rm,Rn
    {SH2_FMT_NM, 0x200F, PLAIN<sh2_op_multiply<int16_t>, 3>},       // MULS.W Rm,Rn
    {SH2_FMT_NM, 0x0007, PLAIN<sh2_op_multiply<uint32_t>, 4>},      // MUL.L Rm,Rn
    {SH2_FMT_NM, 0x3005, PLAIN<sh2_op_multiply_wide<uint32_t>, 4>}, // DMULU.L Rm,Rn
    {SH2_FMT_NM, 0x300D, PLAIN<sh2_op_multiply_wide<int32_t>, 4>},  // DMULS.L Rm,Rn
    {SH2_FMT_NM, 0x400F, TRANSFER<Sh2MultiplyAccumulate<Word>, 4>}, // MAC.W @Rm+,@Rn+
    {SH2_FMT_NM, 0x000F, TRANSFER<Sh2MultiplyAccumulate<Long>, 5>}, // MAC.L @Rm+,@Rn+
    {SH2_FMT_NM, 0x2007, PLAIN<sh2_op_div0s>},                      // DIV0S Rm,Rn
    {SH2_FMT_NM, 0x3004, PLAIN<sh2_op_div1>},                       // DIV1 Rm,Rn
    {SH2_FMT_0, 0x0019, PLAIN<sh2_op_div0u>},                       // DIV0U

    // Comparisons
    {SH2_FMT_NM, 0x3000, PLAIN<sh2_op_compare<uint32_t, std::equal_to<>>>, ON_NM},      // CMP/EQ Rm,Rn
    {SH2_FMT_NM, 0x3002, PLAIN<sh2_op_compare<uint32_t, std::greater_equal<>>>, ON_NM}, // CMP/HS Rm,Rn
    {SH2_FMT_NM, 0x3003, PLAIN<sh2_op_compare<int32_t, std::greater_equal<>>>, ON_NM},  // CMP/GE Rm,Rn
    {SH2_FMT_NM, 0x3006, PLAIN<sh2_op_compare<uint32_t, std::greater<>>>, ON_NM},       // CMP/HI Rm,Rn
    {SH2_FMT_NM, 0x3007, PLAIN<sh2_op_compare<int32_t, std::greater<>>>, ON_NM},        // CMP/GT Rm,Rn
    {SH2_FMT_NM, 0x200C, PLAIN<sh2_op_compare_string, 2>},                              // CMP/STR Rm,Rn
    {SH2_FMT_N, 0x4011, PLAIN<sh2_op_compare_zero<std::greater_equal<>>>, ON_N},        // CMP/PZ Rn
    {SH2_FMT_N, 0x4015, PLAIN<sh2_op_compare_zero<std::greater<>>>, ON_N},              // CMP/PL Rn
    {SH2_FMT_I, 0x8800, PLAIN<sh2_op_compare_immediate>, ON_R0},                        // CMP/EQ #imm,R0

    // Logic
    {SH2_FMT_NM, 0x2008, PLAIN<sh2_op_tst>, ON_NM},                               // TST Rm,Rn
    {SH2_FMT_NM, 0x2009, PLAIN<sh2_op_binary<std::bit_and<>>>, NM_TO_N},          // AND Rm,Rn
    {SH2_FMT_NM, 0x200A, PLAIN<sh2_op_binary<std::bit_xor<>>>, NM_TO_N},          // XOR Rm,Rn
    {SH2_FMT_NM, 0x200B, PLAIN<sh2_op_binary<std::bit_or<>>>, NM_TO_N},           // OR Rm,Rn
    {SH2_FMT_NM, 0x6007, PLAIN<sh2_op_unary<std::bit_not<>>>, M_TO_N},            // NOT Rm,Rn
    {SH2_FMT_I, 0xC800, PLAIN<sh2_op_tst_immediate>, ON_R0},                      // TST #imm,R0
    {SH2_FMT_I, 0xC900, PLAIN<sh2_op_logic_immediate<std::bit_and<>>>, R0_TO_R0}, // AND #imm,R0
    {SH2_FMT_I, 0xCA00, PLAIN<sh2_op_logic_immediate<std::bit_xor<>>>, R0_TO_R0}, // XOR #imm,R0
    {SH2_FMT_I, 0xCB00, PLAIN<sh2_op_logic_immediate<std::bit_or<>>>, R0_TO_R0},  // OR #imm,R0
    {SH2_FMT_I, 0xCC00, PLAIN<sh2_op_tst_memory, 4>, ON_R0},                      // TST.B #imm,@(R0,GBR)
    {SH2_FMT_I, 0xCD00, PLAIN<sh2_op_logic_memory<std::bit_and<>>, 5>},           // AND.B #imm,@(R0,GBR)
    {SH2_FMT_I, 0xCE00, PLAIN<sh2_op_logic_memory<std::bit_xor<>>, 5>},           // XOR.B #imm,@(R0,GBR)
    {SH2_FMT_I, 0xCF00, PLAIN<sh2_op_logic_memory<std::bit_or<>>, 5>},            // OR.B #imm,@(R0,GBR)
    {SH2_FMT_N, 0x401B, PLAIN<sh2_op_tas, 6>},                                    // TAS.B @Rn

    // Shifts
    {SH2_FMT_N, 0x4000, PLAIN<sh2_op_shift_left<ZERO>>, N_TO_N},  // SHLL Rn
    {SH2_FMT_N, 0x4020, PLAIN<sh2_op_shift_left<ZERO>>, N_TO_N},  // SHAL Rn
    {SH2_FMT_N, 0x4004, PLAIN<sh2_op_shift_left<ROTATE>>},        // ROTL Rn
    {SH2_FMT_N, 0x4024, PLAIN<sh2_op_shift_left<T_BIT>>},         // ROTCL Rn
    {SH2_FMT_N, 0x4001, PLAIN<sh2_op_shift_right<ZERO>>, N_TO_N}, // SHLR Rn
    {SH2_FMT_N, 0x4021, PLAIN<sh2_op_shift_right<SIGN>>, N_TO_N}, // SHAR Rn
    {SH2_FMT_N, 0x4005, PLAIN<sh2_op_shift_right<ROTATE>>},       // ROTR Rn
    {SH2_FMT_N, 0x4025, PLAIN<sh2_op_shift_right<T_BIT>>},        // ROTCR Rn
    {SH2_FMT_N, 0x4008, PLAIN<sh2_op_shll<2>>, N_TO_N},           // SHLL2 Rn
    {SH2_FMT_N, 0x4018, PLAIN<sh2_op_shll<8>>, N_TO_N},           // SHLL8 Rn
    {SH2_FMT_N, 0x4028, PLAIN<sh2_op_shll<16>>, N_TO_N},          // SHLL16 Rn
    {SH2_FMT_N, 0x4009, PLAIN<sh2_op_shlr<2>>, N_TO_N},           // SHLR2 Rn
    {SH2_FMT_N, 0x4019, PLAIN<sh2_op_shlr<8>>, N_TO_N},           // SHLR8 Rn
    {SH2_FMT_N, 0x4029, PLAIN<sh2_op_shlr<16>>, N_TO_N},          // SHLR16 Rn

    // Control and system registers
    {SH2_FMT_0, 0x0009, PLAIN<sh2_op_nop>, ON_NONE},                             // NOP
    {SH2_FMT_0, 0x0008, PLAIN<sh2_op_set_t<false>>},                             // CLRT
    {SH2_FMT_0, 0x0018, PLAIN<sh2_op_set_t<true>>},                              // SETT
    {SH2_FMT_0, 0x0028, PLAIN<sh2_op_clrmac>},                                   // CLRMAC
    {SH2_FMT_N, 0x400E, PLAIN<sh2_op_move<N, SR>, 2>},                           // LDC Rn,SR
    {SH2_FMT_N, 0x401E, PLAIN<sh2_op_move<N, GBR>>},                             // LDC Rn,GBR
    {SH2_FMT_N, 0x402E, PLAIN<sh2_op_move<N, VBR>>},                             // LDC Rn,VBR
    {SH2_FMT_N, 0x400A, PLAIN<sh2_op_move<N, MACH>>},                            // LDS Rn,MACH
    {SH2_FMT_N, 0x401A, PLAIN<sh2_op_move<N, MACL>>},                            // LDS Rn,MACL
    {SH2_FMT_N, 0x402A, PLAIN<sh2_op_move<N, PR>>},                              // LDS Rn,PR
    {SH2_FMT_N, 0x0002, PLAIN<sh2_op_move<SR, N>>},                              // STC SR,Rn
    {SH2_FMT_N, 0x0012, PLAIN<sh2_op_move<GBR, N>>},                             // STC GBR,Rn
    {SH2_FMT_N, 0x0022, PLAIN<sh2_op_move<VBR, N>>},                             // STC VBR,Rn
    {SH2_FMT_N, 0x000A, PLAIN<sh2_op_move<MACH, N>>},                            // STS MACH,Rn
    {SH2_FMT_N, 0x001A, PLAIN<sh2_op_move<MACL, N>>},                            // STS MACL,Rn
    {SH2_FMT_N, 0x002A, PLAIN<sh2_op_move<PR, N>>},                              // STS PR,Rn
    {SH2_FMT_N, 0x4007, LOAD<Long, INCREMENT, N, SR, 5>},                        // LDC.L @Rn+,SR
    {SH2_FMT_N, 0x4017, LOAD<Long, INCREMENT, N, GBR, 4>},                       // LDC.L @Rn+,GBR
    {SH2_FMT_N, 0x4027, LOAD<Long, INCREMENT, N, VBR, 4>},                       // LDC.L @Rn+,VBR
    {SH2_FMT_N, 0x4006, LOAD<Long, INCREMENT, N, MACH, 3>},                      // LDS.L @Rn+,MACH
    {SH2_FMT_N, 0x4016, LOAD<Long, INCREMENT, N, MACL, 3>},                      // LDS.L @Rn+,MACL
    {SH2_FMT_N, 0x4026, LOAD<Long, INCREMENT, N, PR, 3>},                        // LDS.L @Rn+,PR
    {SH2_FMT_N, 0x4003, STORE<Long, SR, DECREMENT, N, 3>},                       // STC.L SR,@-Rn
    {SH2_FMT_N, 0x4013, STORE<Long, GBR, DECREMENT, N, 3>},                      // STC.L GBR,@-Rn
    {SH2_FMT_N, 0x4023, STORE<Long, VBR, DECREMENT, N, 3>},                      // STC.L VBR,@-Rn
    {SH2_FMT_N, 0x4002, STORE<Long, MACH, DECREMENT, N, 3>},                     // STS.L MACH,@-Rn
    {SH2_FMT_N, 0x4012, STORE<Long, MACL, DECREMENT, N, 3>},                     // STS.L MACL,@-Rn
    {SH2_FMT_N, 0x4022, STORE<Long, PR, DECREMENT, N, 3>},                       // STS.L PR,@-Rn
    {SH2_FMT_0, 0x001B, {sh2_handler<sh2_op_sleep>, sh2_handler<sh2_op_sleep>}}, // SLEEP

    // Branches
    {SH2_FMT_I, 0x8900, BRANCH<sh2_op_branch_if<true>>},          // BT label
    {SH2_FMT_I, 0x8B00, BRANCH<sh2_op_branch_if<false>>},         // BF label
    {SH2_FMT_I, 0x8D00, BRANCH<sh2_op_branch_if_delayed<true>>},  // BT/S label
    {SH2_FMT_I, 0x8F00, BRANCH<sh2_op_branch_if_delayed<false>>}, // BF/S label
    {SH2_FMT_D12, 0xA000, BRANCH<sh2_op_branch<NONE>>},           // BRA label
    {SH2_FMT_D12, 0xB000, BRANCH<sh2_op_branch<TO_PR>>},          // BSR label
    {SH2_FMT_N, 0x0023, BRANCH<sh2_op_branch_far<NONE>>},         // BRAF Rn
    {SH2_FMT_N, 0x0003, BRANCH<sh2_op_branch_far<TO_PR>>},        // BSRF Rn
    {SH2_FMT_N, 0x402B, BRANCH<sh2_op_jump<NONE, N>>},            // JMP @Rn
    {SH2_FMT_N, 0x400B, BRANCH<sh2_op_jump<TO_PR, N>>},           // JSR @Rn
    {SH2_FMT_0, 0x000B, BRANCH<sh2_op_jump<NONE, PR>>},           // RTS
    {SH2_FMT_0, 0x002B, BRANCH<sh2_op_rte>},                      // RTE
    {SH2_FMT_I, 0xC300, BRANCH<sh2_op_trapa>},                    // TRAPA #imm

    // Polling and idle loops, in place of the branches above
    {SH2_FMT_D3, 0x89F8, BRANCH<sh2_op_close_loop<true, Sh2Slot::NORMAL>>},  // BT .-12 and nearer
    {SH2_FMT_D3, 0x8BF8, BRANCH<sh2_op_close_loop<false, Sh2Slot::NORMAL>>}, // BF
    {SH2_FMT_D3, 0x8DF8, BRANCH<sh2_op_close_loop<true, Sh2Slot::DELAY>>},   // BT/S
    {SH2_FMT_D3, 0x8FF8, BRANCH<sh2_op_close_loop<false, Sh2Slot::DELAY>>},  // BF/S
    {SH2_FMT_0, 0x8BFD, BRANCH<sh2_op_dt_bf_skip>},                          // BF .-2
    {SH2_FMT_0, 0x8FFD, BRANCH<sh2_op_dt_bfs_skip>},                         // BF/S .-2
    {SH2_FMT_0, 0xAFFE, BRANCH<sh2_op_bra_self_idle>},                       // BRA .
    {SH2_FMT_0, 0xAFFD, BRANCH<sh2_op_bra_back_idle>},                       // BRA .-2
};

Sh2RegisterUse register_use(Flow flow, unsigned opcode) {
    const auto registers = [&](unsigned named) {
        if (named & ANY) return uint16_t(0xFFFF);
        return uint16_t((named & RN ? 1 << bit_field(opcode, 8, 4) : 0) |
                        (named & RM ? 1 << bit_field(opcode, 4, 4) : 0) | (named & RZERO ? 1 : 0));
    };
    return {registers(flow.reads), registers(flow.writes)};
}

void build_dispatch(Sh2Dispatch& dispatch) {
    dispatch.normal.fill(sh2_handler<sh2_op_undefined>);
    dispatch.delay_slot.fill(sh2_handler<sh2_op_undefined_delay_slot>);
    dispatch.register_use.fill(register_use(NO_POLL, 0));
    for (const auto& [format, base, handlers, flow] : SH2_OPCODE_PATTERNS) {
        const unsigned step = format ? 1u << std::countr_zero(unsigned(format)) : 1;
        for (unsigned operands = 0; operands <= format; operands += step) {
            const uint16_t word = byte_swap(uint16_t(base | operands));
            dispatch.normal[word] = handlers.normal;
            dispatch.delay_slot[word] = handlers.delay_slot;
            dispatch.register_use[word] = register_use(flow, base | operands);
        }
    }
}

} // namespace

const Sh2Dispatch& sh2_dispatch() {
    static Sh2Dispatch dispatch;
    if (!dispatch.normal[0]) build_dispatch(dispatch);
    return dispatch;
}
