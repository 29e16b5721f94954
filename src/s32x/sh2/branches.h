// The SH-2's instructions that change the flow of a program, with their cycles, and the four idle loops
// that are cut short instead of being run.
#pragma once

#include "s32x/sh2/step.h"

constexpr int SH2_BRANCH_CYCLES = 4;
constexpr int SH2_DELAYED_BRANCH_CYCLES = 3; // The slot's instruction adds its own.

template <bool condition>
void sh2_op_branch_if(Sh2Step& s) {
    if (s.cpu.t != condition) return s.finish(1);
    s.jump(s.pc_offset() + s.signed8() * 2, SH2_BRANCH_CYCLES);
}

template <bool condition>
void sh2_op_branch_if_delayed(Sh2Step& s) {
    if (s.cpu.t != condition) return s.finish(1);
    s.jump_delayed(s.pc_offset() + s.signed8() * 2, SH2_DELAYED_BRANCH_CYCLES);
}

enum class Sh2Link { NONE, TO_PR };

template <Sh2Link link>
void sh2_branch(Sh2Step& s, uint32_t target) {
    if (link == Sh2Link::TO_PR) s.cpu.pr = s.pc();
    s.jump_delayed(target, SH2_DELAYED_BRANCH_CYCLES);
}

template <Sh2Link link>
void sh2_op_branch(Sh2Step& s) {
    sh2_branch<link>(s, s.pc_offset() + s.signed12() * 2);
}

template <Sh2Link link>
void sh2_op_branch_far(Sh2Step& s) {
    sh2_branch<link>(s, s.pc_offset() + s.rn());
}

template <Sh2Link link, Sh2Register target>
void sh2_op_jump(Sh2Step& s) {
    sh2_branch<link>(s, s.offset_of(s.reg<target>()));
}

inline void sh2_op_rte(Sh2Step& s) {
    uint32_t& sp = s.cpu.r[15];
    const uint32_t target = s.read<uint32_t>(sp);
    s.set<Sh2Register::SR>(s.read<uint32_t>(sp + 4));
    sp += 8;
    s.jump_delayed(s.offset_of(target), 6);
}

inline void sh2_op_trapa(Sh2Step& s) {
    s.suspend();
    const uint32_t target = sh2_enter_exception(s.cpu, s.low8(), s.pc() - 2);
    s.resume();
    s.jump(s.offset_of(target), SH2_EXCEPTION_CYCLES);
}

// In a delay slot this drops the branch.
inline void sh2_op_sleep(Sh2Step& s) {
    s.stop(SH2_STATUS_SLEEPING, s.offset);
}

inline void sh2_op_undefined(Sh2Step& s) {
    s.stop(SH2_STATUS_HALTED, s.offset - 2);
}

inline void sh2_op_undefined_delay_slot(Sh2Step& s) {
    s.stop(SH2_STATUS_SLEEPING, s.cpu.delayed_target);
}

constexpr uint16_t SH2_OPCODE_NOP = 0x0009;
constexpr uint16_t SH2_OPCODE_DT = 0x4010;

// The opcode before the running one, or 0 at the start of a region.
inline uint16_t sh2_previous_opcode(const Sh2Step& s) {
    return s.offset >= 4 ? load_be16(s.code + s.offset - 4) : 0;
}

inline bool sh2_slot_is_nop(const Sh2Step& s) {
    return load_be16(s.code + s.offset) == SH2_OPCODE_NOP;
}

inline bool sh2_counts_down(const Sh2Step& s) {
    return !s.cpu.t && (sh2_previous_opcode(s) & 0xF0FF) == SH2_OPCODE_DT;
}

inline void sh2_finish_count_down(Sh2Step& s, int64_t cycles_per_turn) {
    uint32_t& counter = s.cpu.r[sh2_previous_opcode(s) >> 8 & 15];
    const int64_t cost = counter * cycles_per_turn;
    counter = 0;
    s.cpu.t = 1;
    s.jump(uint32_t(s.offset), cost);
}

// BF and BF/S to the instruction before them.
inline void sh2_op_dt_bf_skip(Sh2Step& s) {
    if (sh2_counts_down(s)) return sh2_finish_count_down(s, 4);
    sh2_op_branch_if<false>(s);
}

inline void sh2_op_dt_bfs_skip(Sh2Step& s) {
    if (sh2_counts_down(s) && sh2_slot_is_nop(s)) return sh2_finish_count_down(s, 5);
    sh2_op_branch_if_delayed<false>(s);
}

// Only an interrupt can change what a loop of nothing does, and its handler returns to the loop.
inline void sh2_op_bra_self_idle(Sh2Step& s) {
    if (sh2_slot_is_nop(s)) return s.stop(SH2_STATUS_SLEEPING, s.offset - 2);
    sh2_op_branch<Sh2Link::NONE>(s);
}

inline void sh2_op_bra_back_idle(Sh2Step& s) {
    if (sh2_slot_is_nop(s) && sh2_previous_opcode(s) == SH2_OPCODE_NOP)
        return s.stop(SH2_STATUS_SLEEPING, s.offset - 4);
    sh2_op_branch<Sh2Link::NONE>(s);
}
