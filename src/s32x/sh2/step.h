// One instruction on its way through the interpreter. Each handler ends by jumping to the next one, with the
// place in the program and the cycles left as its arguments, so that they stay in host registers.
#pragma once

#include "base/bytes.h"
#include "s32x/sh2/sh2.h"

using Sh2Handler = void (*)(Sh2Context& cpu, size_t word, size_t offset, int64_t cycles, const uint8_t* code,
                            const Sh2Dispatch& dispatch);

// The general registers that an instruction reads and writes, one bit each. One that does anything but read
// memory and set these and T, or that reads T, counts as reading and writing them all.
struct Sh2RegisterUse {
    uint16_t reads, writes;
};

// Opcodes are fetched low byte first, which costs most hosts nothing, and the tables are in that order.
struct Sh2Dispatch {
    std::array<Sh2Handler, 0x10000> normal;
    std::array<Sh2Handler, 0x10000> delay_slot;
    std::array<Sh2RegisterUse, 0x10000> register_use;
};

const Sh2Dispatch& sh2_dispatch();

enum class Sh2Slot { NORMAL, DELAY };

// N and M are the general registers that bits 8-11 and 4-7 of the opcode name.
enum class Sh2Register { N, M, R0, SR, GBR, VBR, MACH, MACL, PR };

struct Sh2Step {
    Sh2Context& cpu;
    size_t word;   // The opcode with its bytes swapped.
    size_t offset; // Of the instruction after this one, in the fetch region.
    int64_t cycles;
    const uint8_t* code; // The fetch region's memory.
    const Sh2Dispatch* dispatch;

    uint32_t& rn() const { return cpu.r[word & 15]; }
    uint32_t& rm() const { return cpu.r[word >> 12]; }
    uint32_t low4() const { return word >> 8 & 15; }
    uint32_t low8() const { return uint32_t(word >> 8); }
    uint32_t signed8() const { return uint32_t(int16_t(word) >> 8); }
    uint32_t signed12() const { return uint32_t(int16_t(byte_swap(uint16_t(word)) << 4) >> 4); }

    template <Sh2Register name>
    uint32_t& reg() const {
        using enum Sh2Register;
        static_assert(name != SR);
        if constexpr (name == N) return rn();
        if constexpr (name == M) return rm();
        if constexpr (name == R0) return cpu.r[0];
        if constexpr (name == GBR) return cpu.gbr;
        if constexpr (name == VBR) return cpu.vbr;
        if constexpr (name == MACH) return cpu.mach;
        if constexpr (name == MACL) return cpu.macl;
        if constexpr (name == PR) return cpu.pr;
    }

    template <Sh2Register name>
    uint32_t get() const {
        if constexpr (name == Sh2Register::SR)
            return sh2_get_sr(cpu);
        else
            return reg<name>();
    }

    template <Sh2Register name>
    void set(uint32_t value) {
        if constexpr (name == Sh2Register::SR) {
            // The new mask may let an interrupt in, so the run ends with this instruction.
            sh2_set_sr(cpu, value);
            cpu.withheld += cycles;
            cycles = 0;
        } else {
            reg<name>() = value;
        }
    }

    // The PC register, as an offset and as an address.
    uint32_t pc_offset() const { return uint32_t(offset) + 2; }
    uint32_t pc() const { return cpu.region.low + pc_offset(); }

    // The PC that PC-relative operands count from. In the slot of a taken branch it is not the slot's own
    // but the target's address + 2.
    template <Sh2Slot slot>
    uint32_t operand_pc_offset() const {
        if constexpr (slot == Sh2Slot::DELAY) return cpu.delayed_target + 2;
        return pc_offset();
    }

    uint32_t offset_of(uint32_t address) const { return address - cpu.region.low; }

    template <class T>
    T read(uint32_t address) {
        suspend();
        const T value = sh2_read<T>(cpu, address);
        resume();
        return value;
    }

    template <class T>
    void write(uint32_t address, T value) {
        suspend();
        sh2_write<T>(cpu, address, value);
        resume();
    }

    void suspend() const {
        cpu.offset = uint32_t(offset);
        cpu.remaining = cycles;
    }

    // Taking everything back from the context spares the host saving its registers around a call.
    void resume() {
        offset = cpu.offset;
        cycles = cpu.remaining;
        code = cpu.region.memory.data();
        dispatch = cpu.dispatch;
    }

    // Each of the following is the last thing that a handler does.

    void pass_to(Sh2Handler handler) const { handler(cpu, word, offset, cycles, code, *dispatch); }

    template <Sh2Slot slot>
    void run_next() {
        word = load_le16(code + offset);
        offset += 2;
        pass_to(slot == Sh2Slot::DELAY ? dispatch->delay_slot[word] : dispatch->normal[word]);
    }

    template <Sh2Slot slot = Sh2Slot::NORMAL>
    void finish(int cost) {
        if constexpr (slot == Sh2Slot::DELAY) return jump(cpu.delayed_target, cost);
        if ((cycles -= cost) < 0) [[unlikely]]
            return suspend();
        run_next<Sh2Slot::NORMAL>();
    }

    // A target near the region's end or outside it is left to sh2_execute.
    void jump(uint32_t target, int64_t cost) {
        offset = target;
        if ((cycles -= cost) < 0 || target >= cpu.safe_offsets) [[unlikely]]
            return suspend();
        run_next<Sh2Slot::NORMAL>();
    }

    // Nothing comes between a delayed branch and its slot, not even the end of the slice.
    void jump_delayed(uint32_t target, int cost) {
        cpu.delayed_target = target;
        cycles -= cost;
        run_next<Sh2Slot::DELAY>();
    }

    void stop(uint8_t status, size_t at) {
        cpu.status |= status;
        offset = at;
        suspend();
    }
};

using Sh2Operation = void (*)(Sh2Step& step);

// The handler whose whole body is `operation`.
template <Sh2Operation operation>
[[gnu::flatten, gnu::noinline]] void sh2_handler(Sh2Context& cpu, size_t word, size_t offset, int64_t cycles,
                                                 const uint8_t* code, const Sh2Dispatch& dispatch) {
    Sh2Step step{cpu, word, offset, cycles, code, &dispatch};
    operation(step);
}

// Pushes SR and a return address, as interrupts and TRAPA do, and gives the vector's address.
uint32_t sh2_enter_exception(Sh2Context& cpu, uint32_t vector, uint32_t return_address);
constexpr int SH2_EXCEPTION_CYCLES = 12;
