// The layout of the Genesis's state block, and the writing and reading of each chip's share of it.
#include "savedata/genesis_state.h"

#include "base/bits.h"
#include "cpu/m68k/saved_state.h"
#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "sound/psg.h"
#include "sound/ym2612.h"
#include "vdp/dma.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

// Copies the console between its live globals and one flat block with fixed offsets. Export
// finishes any DMA, has each chip write its part, and then copies the memories. Import takes the
// memories and sound first, then the registers, and then the control state, whose place and
// meaning depend on the block's version byte. The FM chip's running state travels in bytes that
// the other fields leave free, so a new field must not overlap them.
constexpr std::string_view MAGIC = "GST\x40\xE0";
constexpr uint8_t CURRENT_VERSION = 5;

enum Offset : size_t {
    CONTROL_WORDS = 64,
    CONTROL_PENDING = 68,
    FILL_ARMED = 69,
    PORT_ADDRESS = 72,
    VERSION = 80,
    PSG_REGISTERS = 96,
    M68K_REGISTERS = 128,
    VDP_REGISTERS = 250,
    CRAM = 274,
    VSRAM = 402,
    FM_REGISTERS = 484,
    Z80_AF = 1028,
    Z80_AF2 = 1060,
    Z80_I = 1076,
    Z80_IFF = 1078,
    Z80_OUT_OF_RESET = 1080,
    Z80_BUS_TAKEN = 1081,
    Z80_BANK = 1084,
    Z80_RAM = 1140,
    WORK_RAM = 9336,
    // The 64 KB from here end at 74872 + 65536 = 140408, which is the size of the block that is
    // written.
    VRAM = 74872,

    // Version 4 gives three of the Z80's bytes another meaning.
    V4_Z80_MODE = 1079,
    V4_Z80_IFF = 1080,
    V4_Z80_RUNNING = 1081,

    // Versions 2 and 3 hold 32-bit values, in places of their own.
    V2_CONTROL_PENDING = 48,
    V2_CONTROL_WORDS = 52,
    V2_ACCESS_CODE = 60,
    V2_PORT_ADDRESS = 64,
    V2_DMA_REQUEST = 72,
    V2_Z80_RUNNING = 1088,
    V2_Z80_IN_RESET = 1092,
    V2_Z80_BANK = 1096,
    V2_PSG_REGISTERS = 140472,
};

constexpr uint8_t Z80_HIGHEST_MODE = 2;

constexpr std::pair<size_t, uint16_t Z80Registers::*> Z80_PAIRS[] = {
    {1032, &Z80Registers::bc},  {1036, &Z80Registers::de},  {1040, &Z80Registers::hl},
    {1044, &Z80Registers::ix},  {1048, &Z80Registers::iy},  {1052, &Z80Registers::pc},
    {1056, &Z80Registers::sp},  {1064, &Z80Registers::bc2}, {1068, &Z80Registers::de2},
    {1072, &Z80Registers::hl2},
};

struct Memory {
    size_t offset;
    std::span<uint8_t> bytes;
    bool big_endian; // The block holds its host words in the console's order.
};

// From 402 these end at 482, where a row of `UNNAMED_BYTES` starts. The memories are exported
// after the FM chip's running state, so a longer copy would overwrite part of it.
constexpr size_t VSRAM_BYTES_USED = 80;
constexpr Memory MEMORIES[] = {
    {CRAM, vdp_cram, false},   {VSRAM, std::span(vdp_vsram).first(VSRAM_BYTES_USED), false},
    {Z80_RAM, z80_ram, false}, {WORK_RAM, md_ram, true},
    {VRAM, vdp_vram, true},
};

// The bytes that no field of any version names, in the order in which the FM chip's running state is spread
// over them: first a marker, so that a block without it, older or from another program, loads as always.
constexpr std::string_view FM_RUNNING_MARKER = "FM01";
// Changing, moving or removing a row puts the running state in other places, and blocks already
// written would no longer read back.
constexpr std::pair<size_t, size_t> UNNAMED_BYTES[] = {
    {5, 43},
    {76, 4},
    {82, 14},
    {112, 16},
    {192, 8},
    {204, 4},
    {218, 32},
    {482, 2},
    {996, 32},
    // The upper halves of the Z80's register pairs, which are given four bytes each.
    {1030, 2},
    {1034, 2},
    {1038, 2},
    {1042, 2},
    {1046, 2},
    {1050, 2},
    {1054, 2},
    {1058, 2},
    {1062, 2},
    {1066, 2},
    {1070, 2},
    {1074, 2},
    {1077, 1},
    {1082, 2},
    {1100, 40},
};

using FmRunning = std::array<uint8_t, FM_RUNNING_MARKER.size() + YM2612_RUNNING_SIZE>;
constexpr size_t UNNAMED_BYTE_COUNT = [] {
    size_t count = 0;
    for (const auto& [offset, size] : UNNAMED_BYTES)
        count += size;
    return count;
}();
// The rows add up to 222 bytes. If the running state needed more, `for_each_fm_piece` would leave
// out its tail.
static_assert(UNNAMED_BYTE_COUNT >= sizeof(FmRunning));

// Calls `move(offset in the block, offset in the running state, count)` for each piece of it.
template <class Move>
void for_each_fm_piece(Move move) {
    size_t done = 0;
    for (const auto& [offset, size] : UNNAMED_BYTES) {
        // The first row gives move(5, 0, 43) and the second move(76, 43, 4). The row that reaches
        // the end of the running state is cut short.
        const size_t count = std::min(size, sizeof(FmRunning) - done);
        move(offset, done, count);
        done += count;
    }
}

void export_fm_running(std::span<uint8_t> block) {
    FmRunning running;
    std::ranges::copy(bytes_of(FM_RUNNING_MARKER), running.begin());
    std::ranges::copy(ym2612_save_running(), running.begin() + FM_RUNNING_MARKER.size());
    for_each_fm_piece([&](size_t offset, size_t from, size_t count) {
        std::copy_n(&running[from], count, &block[offset]);
    });
}

void import_fm_running(ByteView block) {
    FmRunning running;
    for_each_fm_piece(
        [&](size_t offset, size_t to, size_t count) { std::copy_n(&block[offset], count, &running[to]); });
    // The pieces have to be gathered before the marker can be looked for, as it is spread like the
    // rest. Without it the chip keeps what its registers alone have restored.
    if (text_of(running).starts_with(FM_RUNNING_MARKER))
        ym2612_restore_running(std::span(running).subspan<FM_RUNNING_MARKER.size()>());
}

void export_vdp(std::span<uint8_t> block) {
    store_le16(&block[CONTROL_WORDS], vdp_ctrl_words[0]);
    store_le16(&block[CONTROL_WORDS + 2], vdp_ctrl_words[1]);
    block[CONTROL_PENDING] = vdp_ctrl_pending;
    // Only the armed fill needs a place in the block, since a transfer under way has been finished
    // before this.
    block[FILL_ARMED] = (vdp_dma_request & VDP_DMA_FILL_ARMED) != 0;
    store_le16(&block[PORT_ADDRESS], vdp_port_address);

    // The DMA counters have run on from what was written to their registers.
    uint8_t* registers = &block[VDP_REGISTERS];
    std::ranges::copy(vdp_regs, registers);
    // These stores must follow the copy of the registers, which would undo them. A source of
    // 0x123456 puts 0x3456 in the two low registers and 0x12, combined with the operation's bits,
    // in the high one.
    store_le16(&registers[VDP_REG_DMA_LENGTH_LOW], vdp_dma_length);
    store_le16(&registers[VDP_REG_DMA_SOURCE_LOW], uint16_t(vdp_dma_source));
    registers[VDP_REG_DMA_SOURCE_HIGH] = uint8_t(vdp_dma_op | vdp_dma_source >> 16);
}

void export_sound(std::span<uint8_t> block) {
    const PsgRegisters psg = psg_save_registers();
    for (size_t n = 0; n < psg.size(); n++)
        store_le16(&block[PSG_REGISTERS + 2 * n], uint16_t(psg[n]));
    std::ranges::copy(ym2612_save_registers(), &block[FM_REGISTERS]);
    export_fm_running(block);
}

void export_z80(std::span<uint8_t> block) {
    // Just the low two of each pair's four bytes are written. The upper two already hold part of
    // the FM chip's running state, which a 32-bit store would destroy.
    for (const auto& [offset, pair] : Z80_PAIRS)
        store_le16(&block[offset], z80_context.*pair);
    store_le16(&block[Z80_AF], uint16_t(z80_get_af(z80_context)));
    store_le16(&block[Z80_AF2], uint16_t(z80_get_af2(z80_context)));
    block[Z80_I] = z80_context.i;
    block[Z80_IFF] = z80_context.iff1 != 0;
    // This flag and the next are the opposite of the bits in `z80_state`, and `import_controls`
    // turns them round again.
    block[Z80_OUT_OF_RESET] = !(z80_state & Z80_STATE_RESET);
    block[Z80_BUS_TAKEN] = !(z80_state & Z80_STATE_RUNNING);
    store_le32(&block[Z80_BANK], z80_bank_base);
}

void import_vdp(ByteView block) {
    // Work still pending in the running game is dropped first, so that it does not carry on in the
    // loaded one.
    vdp_int_pending = 0;
    vdp_dma_units_left = 0;
    vdp_status &= ~VDP_STATUS_DMA;
    for (int index = 0; index < VDP_REGISTER_COUNT; index++)
        vdp_set_register(index, block[VDP_REGISTERS + index]);
    // `state_import_genesis` has copied the video memories in directly, so they are marked as
    // changed here.
    vdp_vram_dirty = VDP_VRAM_WRITTEN;
    vdp_cram_dirty = true;
}

void import_z80_registers(ByteView block) {
    // The reset has to come before the loads, or it would wipe them. For versions 1 to 3 the
    // interrupt mode and flip-flops stay as it leaves them.
    z80_reset(z80_context);
    for (const auto& [offset, pair] : Z80_PAIRS)
        z80_context.*pair = load_le16(&block[offset]);
    z80_set_af(z80_context, load_le16(&block[Z80_AF]));
    z80_set_af2(z80_context, load_le16(&block[Z80_AF2]));
    z80_context.i = block[Z80_I];
}

void set_z80_interrupts(uint8_t mode, bool enabled) {
    // A byte above the highest mode is brought down to it, so 7 becomes 2.
    z80_context.im = std::min(mode, Z80_HIGHEST_MODE);
    z80_context.iff1 = z80_context.iff2 = enabled ? Z80_IFF_SET : 0;
}

void set_z80_lines(bool running, bool in_reset) {
    set_bits(z80_state, Z80_STATE_RUNNING, running);
    set_bits(z80_state, Z80_STATE_RESET, in_reset);
}

// Only the low half of a register counts, however far apart they lie.
void import_psg(ByteView saved, size_t stride) {
    PsgRegisters registers;
    // With the old stride of 4 register 3 is read at 12, and with the present one of 2 at 6.
    for (size_t n = 0; n < registers.size(); n++)
        registers[n] = load_le16(&saved[n * stride]);
    psg_restore_registers(registers);
}

// The PSG's registers lie at 140472, past the end of a version 5 block, so this needs a block of
// the old, larger size.
void import_old_controls(ByteView block) {
    vdp_ctrl_pending = bit(block[V2_CONTROL_PENDING], 0);
    vdp_ctrl_words = {load_le16(&block[V2_CONTROL_WORDS]), load_le16(&block[V2_CONTROL_WORDS + 2])};
    vdp_access_code = VdpAccess(block[V2_ACCESS_CODE]);
    vdp_port_address = load_le16(&block[V2_PORT_ADDRESS]);
    vdp_dma_request = block[V2_DMA_REQUEST];

    set_z80_lines(bit(block[V2_Z80_RUNNING], 0), bit(block[V2_Z80_IN_RESET], 0));
    z80_bank_base = load_le32(&block[V2_Z80_BANK]);
    import_psg(block.subspan(V2_PSG_REGISTERS), sizeof(uint32_t));
}

void import_controls(ByteView block, int version) {
    // This goes first, so that the block's own pending flag, DMA request and port address have the
    // last word.
    vdp_restore_control(load_le16(&block[CONTROL_WORDS]), load_le16(&block[CONTROL_WORDS + 2]));
    vdp_ctrl_pending = bit(block[CONTROL_PENDING], 0);
    vdp_dma_request = bit(block[FILL_ARMED], 0) ? VDP_DMA_FILL_ARMED : 0;
    vdp_port_address = load_le16(&block[PORT_ADDRESS]);

    // The same bytes are read in two ways: a 1 at 1081 means that the Z80 runs in version 4, but
    // that its bus is taken in version 5. Version 4 has no reset flag, so the line is taken as
    // released.
    if (version == 4) {
        set_z80_interrupts(block[V4_Z80_MODE], bit(block[V4_Z80_IFF], 0));
        set_z80_lines(bit(block[V4_Z80_RUNNING], 0), false);
    } else {
        set_z80_interrupts(1, bit(block[Z80_IFF], 0));
        set_z80_lines(!bit(block[Z80_BUS_TAKEN], 0), !bit(block[Z80_OUT_OF_RESET], 0));
    }
    z80_bank_base = load_le32(&block[Z80_BANK]);
    // A version byte of 0 also gets here, and leaves the PSG as it was.
    if (version >= 4) import_psg(block.subspan(PSG_REGISTERS), sizeof(uint16_t));
}

void import_m68k(ByteView block, int version) {
    // Kept from before the import, which overwrites it.
    const uint32_t inactive_sp = m68k_main_context.inactive_sp;
    m68k_import_registers(m68k_main_context, block.subspan(M68K_REGISTERS));
    if (version == 1 || version == 2) m68k_main_context.inactive_sp = inactive_sp; // They do not hold it.
}

} // namespace

void state_export_genesis(std::span<uint8_t> block) {
    // A DMA still changes memory and its own counters, so it must end before anything is copied.
    while (vdp_dma_units_left)
        vdp_update_dma();

    std::ranges::copy(bytes_of(MAGIC), block.begin());
    block[VERSION] = CURRENT_VERSION;
    m68k_export_registers(m68k_main_context, block.subspan(M68K_REGISTERS));
    export_vdp(block);
    export_sound(block);
    export_z80(block);
    for (const auto& [offset, bytes, big_endian] : MEMORIES) {
        std::ranges::copy(bytes, &block[offset]);
        // The swap is done in the block, so the console's own memory stays as it is and the game
        // can go on.
        if (big_endian) swap_host_words(block.subspan(offset, bytes.size()));
    }
}

void state_import_genesis(ByteView block) {
    for (const auto& [offset, bytes, big_endian] : MEMORIES) {
        std::copy_n(&block[offset], bytes.size(), bytes.begin());
        if (big_endian) swap_host_words(bytes);
    }
    ym2612_restore_registers(block.subspan<FM_REGISTERS, sizeof(Ym2612Registers)>());
    import_fm_running(block);
    import_vdp(block);
    import_z80_registers(block);

    // Version 1 holds nothing of the video chip's port, the Z80's lines or the PSG.
    const int version = block[VERSION];
    // The controls come after the registers because `import_z80_registers` resets the Z80, which
    // would undo the interrupt state set here.
    if (version == 2 || version == 3)
        import_old_controls(block);
    else if (version != 1)
        import_controls(block, version);
    import_m68k(block, version);
}
