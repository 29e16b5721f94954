// Writes and reads the 32X's block of a save state. Its numbers are little-endian; the SH-2s' memories and
// the images of registers keep the console's order.
#include "savedata/s32x_state.h"

#include "s32x/framebuffer.h"
#include "s32x/m68k_side.h"
#include "s32x/memory.h"
#include "s32x/pwm.h"
#include "s32x/s32x.h"
#include "s32x/system.h"

#include <algorithm>

namespace {

// Places in the block.
constexpr size_t MASTER = 0;
// Laid out within as the master's part is, whose last field, the status byte at 4700, ends well
// before this.
constexpr size_t SLAVE = 5120;
constexpr size_t ADAPTER_ENABLED = 9984;
constexpr size_t VDP_ACCESS = 9985;
constexpr size_t MASTER_MASK = 9986;
constexpr size_t SLAVE_MASK = 9987;
constexpr size_t ROM_BANK = 9988;
constexpr size_t ROM_AT_ZERO = 9989;
constexpr size_t COMM = 10048;
constexpr size_t PWM = 10064;
constexpr size_t VDP = 10080;
constexpr size_t PALETTE = 10240;
constexpr size_t SDRAM = 0x2A00;
// From here to the block's end at 0x82A00 are 0x40000 bytes, shared by the two buffers.
constexpr size_t FRAME_BUFFERS = 0x42A00;

constexpr uint32_t PWM_SIZE = 4; // The control and cycle registers.
constexpr uint32_t VDP_SIZE = 16;

// Places in a processor's part.
constexpr size_t CACHE = 0;
constexpr size_t ONCHIP = 4096;
constexpr size_t REGISTERS = 4608;
constexpr size_t SR = 4672;
constexpr size_t PC = 4696;
constexpr size_t STATUS = 4700;

constexpr std::pair<size_t, uint32_t Sh2Context::*> PLAIN_REGISTERS[] = {
    {4676, &Sh2Context::gbr},  {4680, &Sh2Context::vbr}, {4684, &Sh2Context::macl},
    {4688, &Sh2Context::mach}, {4692, &Sh2Context::pr},
};

void export_sh2(const Sh2Context& cpu, uint8_t* part) {
    std::ranges::copy(cpu.cache, part + CACHE);
    std::ranges::copy(cpu.onchip.image, part + ONCHIP);
    for (size_t n = 0; n < cpu.r.size(); n++)
        store_le32(part + REGISTERS + n * 4, cpu.r[n]);
    for (const auto& [place, field] : PLAIN_REGISTERS)
        store_le32(part + place, cpu.*field);
    store_le32(part + SR, sh2_get_sr(cpu));
    store_le32(part + PC, sh2_get_pc(cpu));
    part[STATUS] = cpu.status;
}

void import_sh2(Sh2Context& cpu, const uint8_t* part) {
    std::copy_n(part + CACHE, cpu.cache.size(), cpu.cache.begin());
    // The on-chip registers go through the processor's own write path, byte by byte in ascending
    // order, where the export copies their image straight out.
    for (uint32_t n = 0; n < SH2_ONCHIP_SIZE; n++)
        sh2_write_byte(cpu, SH2_ONCHIP_BASE + n, part[ONCHIP + n]);
    for (size_t n = 0; n < cpu.r.size(); n++)
        cpu.r[n] = load_le32(part + REGISTERS + n * 4);
    for (const auto& [place, field] : PLAIN_REGISTERS)
        cpu.*field = load_le32(part + place);
    sh2_set_sr(cpu, load_le32(part + SR));
    // Only the sleeping and halted bits are taken from the file; whatever else a stored status
    // byte holds is dropped.
    cpu.status = part[STATUS] & (SH2_STATUS_SLEEPING | SH2_STATUS_HALTED);
    sh2_set_pc(cpu, load_le32(part + PC));
}

// The image shows FEN as the next read would, but saving must not flip it under the program.
void export_vdp_registers(uint8_t* image) {
    for (uint32_t reg = 0; reg < VDP_SIZE; reg += 2)
        store_be16(image + reg, s32x_vdp_peek(reg));
    // Undone by the same XOR in import_vdp_registers, so FEN comes back from a save and a load as
    // it was. The registers are big-endian words, hence the + 1 for the low byte.
    image[S32X_VDP_FRAME_CONTROL + 1] ^= S32X_FEN;
}

// No swap waits between two frames, so the buffers take their roles at once.
void import_vdp_registers(const uint8_t* image) {
    s32x_vdp.mode = image[S32X_VDP_MODE + 1];
    s32x_vdp.shift = image[S32X_VDP_SHIFT + 1];
    s32x_vdp.fill_length = image[S32X_VDP_FILL_LENGTH + 1];
    s32x_vdp.fill_address = load_be16(image + S32X_VDP_FILL_ADDRESS);
    s32x_vdp.fill_data = load_be16(image + S32X_VDP_FILL_DATA);
    // Giving both fields the same value leaves no change of frame control pending.
    s32x_vdp.frame_control = s32x_vdp.pending_control = image[S32X_VDP_FRAME_CONTROL + 1] ^ S32X_FEN;
}

// The order goes by FS as an SH-2 reads it, which is 0 while the 68000 owns the registers.
size_t frame_buffer_place(int buffer) {
    // With the SH-2s owning the registers and buffer 1 shown, buffer 0 is stored first and buffer
    // 1 second; with buffer 0 shown, or with the 68000 as owner, buffer 1 comes first. Both
    // directions ask here, so an import must have restored the owner and the VDP's registers
    // before it calls this.
    const int last = s32x_vdp_sh2_access && s32x_vdp.shown_buffer();
    return FRAME_BUFFERS + (buffer == last ? S32X_FRAMEBUFFER_SIZE : 0);
}

} // namespace

void state_export_32x(std::span<uint8_t> block) {
    export_sh2(sh2_master_context, &block[MASTER]);
    export_sh2(sh2_slave_context, &block[SLAVE]);
    block[ADAPTER_ENABLED] = s32x_adapter_enabled;
    // Kept as the FM bit itself and not as 1, which is what the import tests for.
    block[VDP_ACCESS] = s32x_vdp_sh2_access ? S32X_FM : 0;
    block[MASTER_MASK] = s32x_master_int_mask;
    block[SLAVE_MASK] = s32x_slave_int_mask;
    block[ROM_BANK] = s32x_rom_bank;
    block[ROM_AT_ZERO] = s32x_rom_at_zero;

    std::ranges::copy(s32x_comm, &block[COMM]);
    for (uint32_t reg = 0; reg < PWM_SIZE; reg += 2)
        store_be16(&block[PWM + reg], pwm_read(reg));
    export_vdp_registers(&block[VDP]);
    for (uint32_t offset = 0; offset < sizeof s32x_palette; offset += 2)
        store_le16(&block[PALETTE + offset], s32x_palette_read(offset));

    std::ranges::copy(s32x_sdram, &block[SDRAM]);
    for (const int buffer : {0, 1}) {
        uint8_t* stored = &block[frame_buffer_place(buffer)];
        // The buffers hold big-endian words and the block little-endian ones, so the bytes 12 34
        // are stored as 34 12. The import swaps them back.
        for (size_t offset = 0; offset < S32X_FRAMEBUFFER_SIZE; offset += 2)
            store_le16(stored + offset, load_be16(&s32x_framebuffers[buffer][offset]));
    }
}

void state_import_32x(ByteView block) {
    import_sh2(sh2_master_context, &block[MASTER]);
    import_sh2(sh2_slave_context, &block[SLAVE]);
    s32x_adapter_enabled = block[ADAPTER_ENABLED] & 1;
    s32x_vdp_sh2_access = block[VDP_ACCESS] & S32X_FM;
    s32x_master_int_mask = block[MASTER_MASK];
    s32x_slave_int_mask = block[SLAVE_MASK];
    // The mask keeps the bank within range whatever byte the block holds.
    s32x_rom_bank = block[ROM_BANK] & S32X_ROM_BANK_MASK;
    s32x_rom_at_zero = block[ROM_AT_ZERO] & 1;
    // Has to follow the adapter, bank and ROM settings above, which were set directly and not
    // through register writes.
    s32x_update_m68k_map();

    std::copy_n(&block[COMM], s32x_comm.size(), s32x_comm.begin());
    // Ascending bytes, high one first, match the big-endian words that the export made of these
    // registers.
    for (uint32_t reg = 0; reg < PWM_SIZE; reg++)
        pwm_write_byte(reg, block[PWM + reg], PwmWriter::SH2);
    import_vdp_registers(&block[VDP]);
    // The registers were just assigned directly, so the mapping of the buffers must be brought
    // into line with them before anything uses it.
    s32x_map_frame_buffers();
    for (uint32_t offset = 0; offset < sizeof s32x_palette; offset += 2)
        s32x_palette_write(offset, load_le16(&block[PALETTE + offset]));

    std::copy_n(&block[SDRAM], s32x_sdram.size(), s32x_sdram.begin());
    for (const int buffer : {0, 1}) {
        // The place depends on the access flag and frame control restored above; with the old ones
        // the two buffers could change places.
        const uint8_t* stored = &block[frame_buffer_place(buffer)];
        for (size_t offset = 0; offset < S32X_FRAMEBUFFER_SIZE; offset += 2)
            store_be16(&s32x_framebuffers[buffer][offset], load_le16(stored + offset));
    }
}
