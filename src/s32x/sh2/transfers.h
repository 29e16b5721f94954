// The SH-2's instructions that move data between registers and memory. A load or store first tries plain
// memory, which needs no call; what it cannot reach that way it does again through the page's handler.
#pragma once

#include "s32x/sh2/step.h"

template <Sh2Register source, Sh2Register target>
void sh2_op_move(Sh2Step& s) {
    s.set<target>(s.get<source>());
}

inline void sh2_op_move_immediate(Sh2Step& s) {
    s.rn() = s.signed8();
}

template <Sh2Slot slot>
void sh2_op_mova(Sh2Step& s) {
    // The base is rounded down to a long before the scaled displacement is added: a PC of
    // 0x06001006 and a displacement of 3 give 0x06001004 + 12 = 0x06001010.
    s.cpu.r[0] = ((s.cpu.region.low + s.operand_pc_offset<slot>()) & ~3u) + s.low8() * 4;
}

enum class Sh2Addressing { INDIRECT, INCREMENT, DECREMENT, INDEXED, DISPLACED };

template <class T, Sh2Addressing mode, Sh2Register base>
struct Sh2Operand {
    // Works from the base as it was before the instruction, so it must be called before
    // update_base, which would shift the result.
    static uint32_t address(const Sh2Step& s) {
        const uint32_t value = s.reg<base>();
        switch (mode) {
        case Sh2Addressing::DECREMENT: return value - sizeof(T);
        case Sh2Addressing::INDEXED: return value + s.cpu.r[0];
        case Sh2Addressing::DISPLACED:
            // The displacement counts operands, not bytes: 3 means 12 bytes for a long. GBR forms
            // have 8 bits for it, the others 4.
            return value + (base == Sh2Register::GBR ? s.low8() : s.low4()) * sizeof(T);
        default: return value;
        }
    }

    static void update_base(Sh2Step& s) {
        if (mode == Sh2Addressing::INCREMENT) s.reg<base>() += sizeof(T);
        if (mode == Sh2Addressing::DECREMENT) s.reg<base>() -= sizeof(T);
    }
};

template <class T>
constexpr uint32_t sh2_widen(T value) {
    return uint32_t(std::make_signed_t<T>(value));
}

// Where an address lies in plain memory. It may be read only if it `is_direct`.
template <class T>
class Sh2Source {
public:
    Sh2Source(const Sh2Step& s, uint32_t address)
        : pages(s.cpu.pages), page(sh2_page(address)), index(address & pages.mask[page]) {}

    bool is_direct() const { return index < pages.read_limit[page]; }

    T read(Sh2Step& s) const {
        // Charged to the step and not with sh2_wait, because cpu.remaining is out of date until
        // suspend copies the cycles there.
        s.cycles -= pages.read_wait[SH2_SIZE_INDEX<T>][page];
        return load<T, std::endian::big>(pages.memory[page] + index);
    }

private:
    const Sh2PageTables& pages;
    // The constructor computes index from page and pages, so these must stay declared in this
    // order.
    uint32_t page, index;
};

template <class T, Sh2Addressing mode, Sh2Register base, Sh2Register target>
struct Sh2Load {
    using Operand = Sh2Operand<T, mode, base>;

    // Gives up before it has changed anything, so that through_handler can do the whole
    // instruction afresh.
    static bool try_direct(Sh2Step& s) {
        const Sh2Source<T> source(s, Operand::address(s));
        if (!source.is_direct()) return false;
        const T value = source.read(s);
        Operand::update_base(s);
        // Set after the base is updated, so the loaded value wins when base and target are the
        // same register.
        s.set<target>(sh2_widen(value));
        return true;
    }

    static void through_handler(Sh2Step& s) {
        const uint32_t address = Operand::address(s);
        Operand::update_base(s);
        s.set<target>(sh2_widen(s.read<T>(address)));
    }
};

template <class T, Sh2Register source, Sh2Addressing mode, Sh2Register base>
struct Sh2Store {
    using Operand = Sh2Operand<T, mode, base>;

    static bool try_direct(Sh2Step& s) {
        const Sh2PageTables& pages = s.cpu.pages;
        const uint32_t address = Operand::address(s), page = sh2_page(address);
        const uint32_t index = address & pages.write_mask[SH2_SIZE_INDEX<T>][page];
        if (index >= pages.write_limit[page]) return false;
        // Taken before the base changes, so that a register stored through its own decremented
        // self leaves its old value in memory.
        const auto value = T(s.get<source>());
        if (sizeof(T) == 1 && value == 0 && pages.handles_zero_bytes[page]) return false;
        uint8_t* place = pages.memory[page] + index;
        Operand::update_base(s);
        store<T, std::endian::big>(place, value);
        return true;
    }

    static void through_handler(Sh2Step& s) {
        const uint32_t address = Operand::address(s);
        const auto value = T(s.get<source>());
        Operand::update_base(s);
        s.write(address, value);
    }
};

// A constant beside the code comes with the instructions and costs no wait states.
template <class T, Sh2Slot slot>
struct Sh2LoadConstant {
    static uint32_t offset(const Sh2Step& s) {
        return (s.operand_pc_offset<slot>() & ~uint32_t(sizeof(T) - 1)) + s.low8() * sizeof(T);
    }

    static bool try_direct(Sh2Step& s) {
        const size_t index = offset(s);
        // A branch target outside the region can make this offset lie beyond the memory, and then
        // the handler takes over.
        if (index + sizeof(T) > s.cpu.region.memory.size()) return false;
        s.rn() = sh2_widen(load<T, std::endian::big>(s.code + index));
        return true;
    }

    // The sum wraps in 32 bits, so an offset that came from below the region leads back to the
    // right address.
    static void through_handler(Sh2Step& s) { s.rn() = sh2_widen(s.read<T>(s.cpu.region.low + offset(s))); }
};
