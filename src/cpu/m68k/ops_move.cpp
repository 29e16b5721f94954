// The instructions that move data and addresses: MOVE and its relatives, LEA, PEA, LINK, UNLK, EXG, SWAP,
// EXT, CLR and TST.

#include "cpu/m68k/dispatch.h"

namespace {

using enum M68kForm;

// Indexed by the form itself, so the entries must stay in the order of M68kForm. The zeros stand
// for forms that LEA and PEA are not served with.
constexpr M68kFormCycles LEA_CYCLES = {0, 0, 4, 0, 0, 8, 12, 8, 12, 8, 12, 0};

// A transfer that only writes hides the two cycles of a predecrement.
constexpr M68kForm without_step(M68kForm form) {
    // MOVE.W D0,-(A1) is thus charged 8 cycles, as much as MOVE.W D0,(A1).
    return form == Pd ? Ai : form;
}

template <class T, M68kForm source, M68kForm target>
M68kCycles m68k_op_move(M68kContext& cpu, M68kInstruction& op) {
    // The source is read in full before the target operand exists, so its extension words are
    // taken first, and in MOVE.W (A0)+,(A0)+ the target sees A0 already stepped.
    const T value = m68k_test(cpu.flags, m68k_source<T, source>(cpu, op));
    M68kOperand<T, target>(cpu, op, op.x()).write(value);
    return 4 + m68k_ea_cycles<T>(source) + m68k_ea_cycles<T>(without_step(target));
}

template <class T, M68kForm source>
M68kCycles m68k_op_movea(M68kContext& cpu, M68kInstruction& op) {
    // The signed type widens a word to all 32 bits: 0x8000 becomes 0xFFFF8000. The flags stay as
    // they were. The register is assigned last, so MOVEA.L (A0)+,A0 leaves the loaded value and
    // not the stepped address.
    cpu.a[op.x()] = m68k_signed(m68k_source<T, source>(cpu, op));
    return 4 + m68k_ea_cycles<T>(source);
}

M68kCycles m68k_op_moveq(M68kContext& cpu, M68kInstruction& op) {
    // The low byte of the opcode is the operand. 0x70FF puts 0xFFFFFFFF into D0 and sets N.
    cpu.d[op.x()] = m68k_test(cpu.flags, uint32_t(int8_t(op.opcode)));
    return 4;
}

// MOVEM charges each register as it moves, so a device sees the time pass.
template <class T>
constexpr int MOVEM_REGISTER_CYCLES = m68k_ea_cycles<T>(Ai);

template <class T, M68kForm target>
M68kCycles m68k_op_movem_store(M68kContext& cpu, M68kInstruction& op) {
    // The list is the first extension word, so it must be fetched before m68k_address takes those
    // of the target.
    uint32_t list = m68k_next<uint16_t>(op);
    uint32_t address = m68k_address<target>(cpu, op, op.y());
    // Each round clears the lowest set bit, whose number is that of the register: 0x0105 stores
    // D0, D2 and A0 at rising addresses. An empty list moves nothing.
    for (; list != 0; list &= list - 1, address += sizeof(T)) {
        m68k_write(cpu, op, address, T(m68k_get_register(cpu, std::countr_zero(list))));
        cpu.countdown -= MOVEM_REGISTER_CYCLES<T>;
    }
    // The registers have been charged in the loop, so this is only the fixed part.
    return 4 + m68k_ea_cycles<uint16_t>(target);
}

// To -(An) the list runs from A7 down. An itself is stored as it was, and longs still go high word first.
template <class T>
M68kCycles m68k_op_movem_push(M68kContext& cpu, M68kInstruction& op) {
    // The loop steps this copy. An must keep its old value until the end, as the list may name it.
    uint32_t address = cpu.a[op.y()];
    for (uint32_t list = m68k_next<uint16_t>(op); list != 0; list &= list - 1) {
        cpu.countdown -= MOVEM_REGISTER_CYCLES<T>;
        // The list is mirrored here, with bit 0 for A7. For MOVEM.L D0/A6,-(A7) it is 0x8002: bit
        // 1 gives 14, A6, stored at A7-4, then bit 15 gives 0, D0, at A7-8. The lowest register
        // ends at the lowest address, where a load from (A7)+ expects it.
        m68k_write(cpu, op, address -= sizeof(T), T(m68k_get_register(cpu, 15 - std::countr_zero(list))));
    }
    cpu.a[op.y()] = address;
    return 8;
}

// Words are sign-extended, into data registers too.
template <class T, M68kForm source>
M68kCycles m68k_op_movem_load(M68kContext& cpu, M68kInstruction& op) {
    uint32_t list = m68k_next<uint16_t>(op);
    uint32_t address = m68k_address<source>(cpu, op, op.y());
    for (; list != 0; list &= list - 1, address += sizeof(T)) {
        m68k_set_register(cpu, std::countr_zero(list), m68k_signed(m68k_read<T>(cpu, op, address)));
        cpu.countdown -= MOVEM_REGISTER_CYCLES<T>;
    }
    // This comes after the loop, so if the list names An too, the loaded value gives way to the
    // end address.
    if (source == Pi) cpu.a[op.y()] = address;
    // The fixed part is four cycles more than that of a store: MOVEM.W (A0),D0-D1 takes 12 here
    // and 4 for each register, 20 in all.
    return 8 + m68k_ea_cycles<uint16_t>(source);
}

// MOVEP serves peripherals on one half of the bus: it moves every other byte, the highest first.
template <class T>
M68kCycles m68k_op_movep_load(M68kContext& cpu, M68kInstruction& op) {
    const uint32_t address = m68k_address<Di>(cpu, op, op.y());
    T value = 0;
    // The bytes 12, 34, 56 and 78 at offsets 0, 2, 4 and 6 become 0x12345678.
    for (uint32_t i = 0; i < sizeof(T); ++i)
        value = T(value << 8 | m68k_read<uint8_t>(cpu, op, address + 2 * i));
    // A word load leaves the upper half of the data register alone.
    m68k_set_low(cpu.d[op.x()], value);
    return 8 + 4 * sizeof(T);
}

template <class T>
M68kCycles m68k_op_movep_store(M68kContext& cpu, M68kInstruction& op) {
    const uint32_t address = m68k_address<Di>(cpu, op, op.y());
    // The shift falls by 8 each round: 24, 16, 8, 0 for a long, and 8, 0 for a word.
    for (uint32_t i = 0; i < sizeof(T); ++i)
        m68k_write(cpu, op, address + 2 * i, uint8_t(cpu.d[op.x()] >> 8 * (sizeof(T) - 1 - i)));
    return 8 + 4 * sizeof(T);
}

template <M68kForm form>
M68kCycles m68k_op_lea(M68kContext& cpu, M68kInstruction& op) {
    // Only the address is worked out; nothing is read from it, and the flags stay.
    cpu.a[op.x()] = m68k_address<form>(cpu, op, op.y());
    return LEA_CYCLES[form];
}

template <M68kForm form>
M68kCycles m68k_op_pea(M68kContext& cpu, M68kInstruction& op) {
    // The address is computed before the push moves A7, so PEA (A7) pushes the value that A7 had
    // before.
    m68k_push_long(cpu, op, m68k_address<form>(cpu, op, op.y()));
    return 8 + LEA_CYCLES[form];
}

M68kCycles m68k_op_link(M68kContext& cpu, M68kInstruction& op) {
    // With A7 at 0x1000, LINK A6,#-8 saves A6 at 0xFFC, points A6 there and leaves A7 at 0xFF4.
    // The displacement is signed, and a negative one reserves room.
    m68k_push_long(cpu, op, cpu.a[op.y()]);
    cpu.a[op.y()] = cpu.a[7];
    cpu.a[7] += m68k_next<int16_t>(op);
    return 16;
}

M68kCycles m68k_op_unlk(M68kContext& cpu, M68kInstruction& op) {
    // This drops whatever lies below the frame. In the example of LINK, A7 returns to 0xFFC, and
    // the pop restores A6 and leaves A7 at 0x1000.
    cpu.a[7] = cpu.a[op.y()];
    cpu.a[op.y()] = m68k_pop<uint32_t>(cpu, op);
    return 12;
}

template <M68kForm first, M68kForm second>
M68kCycles m68k_op_exg(M68kContext& cpu, M68kInstruction& op) {
    // All 32 bits change places and no flag is touched. In the mixed form x names the data
    // register and y the address register.
    std::swap((first == D ? cpu.d : cpu.a)[op.x()], (second == D ? cpu.d : cpu.a)[op.y()]);
    return 6;
}

M68kCycles m68k_op_swap(M68kContext& cpu, M68kInstruction& op) {
    // The flags describe the whole swapped long, so N is the old bit 15: 0x00018000 becomes
    // 0x80000001 and sets N.
    cpu.d[op.y()] = m68k_test(cpu.flags, std::rotl(cpu.d[op.y()], 16));
    return 4;
}

template <class T, class Half>
M68kCycles m68k_op_ext(M68kContext& cpu, M68kInstruction& op) {
    // Half is signed, so widening it to T copies its sign. EXT.W turns 0x12345680 into 0x1234FF80:
    // the flags see only 0xFF80, and the upper word stays.
    m68k_set_low(cpu.d[op.y()], m68k_test(cpu.flags, T(Half(cpu.d[op.y()]))));
    return 4;
}

template <class T, M68kForm form>
M68kCycles m68k_op_clr(M68kContext& cpu, M68kInstruction& op) {
    M68kOperand<T, form>(cpu, op, op.y()).write(m68k_test(cpu.flags, T(0)));
    return m68k_modify_cycles<T>(form, 6);
}

template <class T, M68kForm form>
M68kCycles m68k_op_tst(M68kContext& cpu, M68kInstruction& op) {
    m68k_test(cpu.flags, m68k_source<T, form>(cpu, op));
    return 4 + m68k_ea_cycles<T>(form);
}

template <class T>
void serve_size(unsigned move_size_code) {
    // MOVE has a size code of its own, hence the parameter, and its target field holds the
    // register before the mode.
    const M68kPattern move = M68kPattern("00 ss RRR MMM mmm rrr").with('s', move_size_code);
    m68k_for_each<M68kForm, M68K_DATA_ALTERABLE>([&]<class Target>(Target target) {
        m68k_serve<M68K_ALL_OF_SIZE<T>>(move.with(target, 'M', 'R'),
                                        [](auto source) { return m68k_op_move<T, source, Target::value>; });
    });
    // An address register as the target makes it MOVEA, which has no byte size and needs a handler
    // that spares the flags.
    if constexpr (sizeof(T) > 1)
        m68k_serve<M68K_ALL>(move.with(A, 'M', 'R'), [](auto source) { return m68k_op_movea<T, source>; });

    m68k_serve<M68K_DATA_ALTERABLE>(m68k_sized<T>("0100 0010 ss mmm rrr"),
                                    [](auto form) { return m68k_op_clr<T, form>; });
    m68k_serve<M68K_DATA_ALTERABLE>(m68k_sized<T>("0100 1010 ss mmm rrr"),
                                    [](auto form) { return m68k_op_tst<T, form>; });
}

// MOVEM and MOVEP have no byte size.
template <class T>
void serve_transfers() {
    const auto sized = [](M68kPattern pattern) { return pattern.with('l', M68K_IS_LONG<T>); };
    m68k_serve<M68K_CONTROL & M68K_ALTERABLE>(sized("0100 1000 1l mmm rrr"),
                                              [](auto form) { return m68k_op_movem_store<T, form>; });
    m68k_serve<m68k_op_movem_push<T>>(sized("0100 1000 1l 100 yyy"));
    m68k_serve<M68K_CONTROL | M68K_FORMS<Pi>>(sized("0100 1100 1l mmm rrr"),
                                              [](auto form) { return m68k_op_movem_load<T, form>; });
    // MOVEP takes the encodings that the bit instructions on a data register's bit number would
    // use for An, which they cannot address.
    m68k_serve<m68k_op_movep_load<T>>(sized("0000 xxx 10l 001 yyy"));
    m68k_serve<m68k_op_movep_store<T>>(sized("0000 xxx 11l 001 yyy"));
}

} // namespace

void m68k_serve_moves() {
    serve_size<uint8_t>(0b01);
    serve_size<uint16_t>(0b11);
    serve_size<uint32_t>(0b10);
    serve_transfers<uint16_t>();
    serve_transfers<uint32_t>();
    m68k_serve<M68K_CONTROL>("0100 xxx 111 mmm rrr", [](auto form) { return m68k_op_lea<form>; });
    m68k_serve<M68K_CONTROL>("0100 100 001 mmm rrr", [](auto form) { return m68k_op_pea<form>; });
    m68k_serve<m68k_op_moveq>("0111 xxx 0 dddddddd");
    m68k_serve<m68k_op_link>("0100 1110 0101 0 yyy");
    m68k_serve<m68k_op_unlk>("0100 1110 0101 1 yyy");
    m68k_serve<m68k_op_exg<D, D>>("1100 xxx 1 01000 yyy");
    m68k_serve<m68k_op_exg<A, A>>("1100 xxx 1 01001 yyy");
    m68k_serve<m68k_op_exg<D, A>>("1100 xxx 1 10001 yyy");
    // SWAP and EXT sit where PEA and the storing MOVEM would have a data register as their
    // operand. That is no control form, so the patterns do not collide.
    m68k_serve<m68k_op_swap>("0100 1000 01 000 yyy");
    m68k_serve<m68k_op_ext<uint16_t, int8_t>>("0100 1000 10 000 yyy");
    m68k_serve<m68k_op_ext<uint32_t, int16_t>>("0100 1000 11 000 yyy");
}
