// The SH-2's short loops that wait for memory or a register to change. Nothing else runs during a slice, so
// once such a loop has gone round, all its further turns in the slice are alike and only take their cycles.
#pragma once

#include "s32x/sh2/branches.h"

// Whether the loop that the running branch closes does the same in every turn: it must not write a register
// that it has read before. A turn begins with the branch's delay slot, if it has one.
template <Sh2Slot slot>
bool sh2_loop_only_polls(const Sh2Step& s) {
    const size_t start = s.pc_offset() + s.signed8() * 2, branch = s.offset - 2;
    if (start > branch) return false;

    unsigned inputs = 0, written = 0;
    const auto follow = [&](size_t offset) {
        const Sh2RegisterUse use = s.dispatch->register_use[load_le16(s.code + offset)];
        inputs |= use.reads & ~written;
        written |= use.writes;
    };
    if (slot == Sh2Slot::DELAY) follow(s.offset);
    for (size_t offset = start; offset < branch; offset += 2)
        follow(offset);
    return !(inputs & written);
}

// The last, unfinished turn is run, so the slice ends at the same instruction as if all had been.
template <Sh2Operation branch, Sh2Slot slot>
void sh2_repeat_loop(Sh2Step& s) {
    Sh2Poll& poll = s.cpu.poll;
    if (s.offset == poll.branch) {
        if (!poll.toggled) s.cycles %= poll.cycles - s.cycles;
    } else if (sh2_loop_only_polls<slot>(s)) {
        poll.branch = uint32_t(s.offset);
        poll.cycles = s.cycles;
        poll.toggled = false;
    } else {
        poll.refused = uint32_t(s.offset);
    }
    branch(s);
}

// A conditional branch that goes back a few instructions at most.
template <bool condition, Sh2Slot slot>
void sh2_op_close_loop(Sh2Step& s) {
    constexpr Sh2Operation branch =
        slot == Sh2Slot::DELAY ? sh2_op_branch_if_delayed<condition> : sh2_op_branch_if<condition>;
    if (s.cpu.t != condition)
        s.cpu.poll.branch = 0;
    else if (uint32_t(s.offset) != s.cpu.poll.refused)
        return s.pass_to(sh2_handler<sh2_repeat_loop<branch, slot>>);
    branch(s);
}
