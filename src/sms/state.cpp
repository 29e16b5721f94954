// The Master System's block of a save state. One list of fields serves writing and reading; what can be
// worked out from the others is written for the format's sake, and never read.
#include "machine/z80_bus.h"
#include "sms/memory.h"
#include "sms/sms.h"
#include "sms/sound.h"
#include "sms/vdp.h"
#include "sms/z80.h"
#include "sound/output.h"
#include "vdp/vdp.h"

#include <algorithm>

namespace {

// Copies the console's live globals to and from a block of bytes with fixed offsets. Export clears
// the block and runs transfer with a Writer; import runs the same transfer with a Reader, so both
// directions share one layout. Import then limits the loaded numbers and has the memory, video and
// sound code rebuild what the block does not supply, which must wait until the fields are in.
constexpr std::array<uint8_t, 5> MAGIC = {'M', 'S', 'T', 0x40, 0xE0};
constexpr uint8_t VERSION = 5;

// Where each record begins.
constexpr size_t HEADER = 0;
constexpr size_t MAPPER = 96;
constexpr size_t Z80 = 112;
// The next record begins at 8356, which leaves z80_ram 8356 - 164 = 8192 bytes.
constexpr size_t WORK_RAM = 164;
constexpr size_t VIDEO = 8356;
constexpr size_t COLOR_RAM = 8400;
constexpr size_t VIDEO_RAM = 8464;
constexpr size_t FM = 24848;
constexpr size_t PSG = 25336;

// Both take numbers, which are as wide in the block as their type and little-endian, and rows of them.
struct Writer {
    std::span<uint8_t> block;

    template <class T>
    void field(size_t offset, const T& value) const {
        if constexpr (std::is_integral_v<T>) {
            // Lowest byte first: a 16-bit 0x1234 becomes 0x34, 0x12. The cast keeps a negative
            // number's bit pattern, and limits fields to four bytes.
            for (size_t i = 0; i < sizeof value; ++i)
                block[offset + i] = uint8_t(uint32_t(value) >> 8 * i);
        } else {
            for (size_t i = 0; i < value.size(); ++i)
                field(offset + i * sizeof value[i], value[i]);
        }
    }

    template <class T>
    void derived(size_t offset, const T& value) const {
        field(offset, value);
    }
};

struct Reader {
    ByteView block;

    // The forwarding reference also takes the temporary spans of transfer_video, whose elements
    // are still the real video memories.
    template <class T>
    void field(size_t offset, T&& value) const {
        if constexpr (std::is_integral_v<std::remove_reference_t<T>>) {
            uint32_t number = 0;
            for (size_t i = 0; i < sizeof value; ++i)
                number |= uint32_t(block[offset + i]) << 8 * i;
            // Converts to the field's own type, so for a bool any byte but 0 becomes true.
            value = number;
        } else {
            for (size_t i = 0; i < value.size(); ++i)
                field(offset + i * sizeof value[i], value[i]);
        }
    }

    // Skips the block's bytes, so import compares neither MAGIC nor VERSION with anything.
    template <class T>
    void derived(size_t, const T&) const {}
};

void transfer_mapper(const auto& io) {
    io.field(MAPPER + 0, sms_mapper.registers);
    io.field(MAPPER + 4, sms_mapper.region);
    io.field(MAPPER + 5, sms_mapper.io_latch);
    io.field(MAPPER + 6, sms_mapper.fm_control);
    io.field(MAPPER + 7, sms_mapper.stereo);
    io.field(MAPPER + 8, sms_mapper.fm_address);
    io.field(MAPPER + 12, sms_mapper.start_held);
}

void transfer_z80(const auto& io) {
    io.field(Z80 + 0, sms_z80.f);
    io.field(Z80 + 1, sms_z80.a);
    io.field(Z80 + 2, sms_z80.bc);
    io.field(Z80 + 4, sms_z80.de);
    io.field(Z80 + 6, sms_z80.hl);
    io.field(Z80 + 8, sms_z80.ix);
    io.field(Z80 + 10, sms_z80.iy);
    io.field(Z80 + 12, sms_z80.pc);
    io.field(Z80 + 14, sms_z80.sp);
    io.field(Z80 + 16, sms_z80.f2);
    io.field(Z80 + 17, sms_z80.a2);
    io.field(Z80 + 18, sms_z80.bc2);
    io.field(Z80 + 20, sms_z80.de2);
    io.field(Z80 + 22, sms_z80.hl2);
    io.field(Z80 + 24, sms_z80.iff);
    io.field(Z80 + 25, sms_z80.i);
    io.field(Z80 + 26, sms_z80.refresh);
    io.derived(Z80 + 28, SMS_CYCLES_PER_LINE);
    io.field(Z80 + 32, sms_z80.cycles_left);
    io.field(Z80 + 36, sms_z80.ei_saved_cycles);
    io.field(Z80 + 40, sms_z80.pending_vector);
    io.field(Z80 + 42, sms_z80.clear_on_accept);
    io.field(Z80 + 43, sms_z80.report_bad_opcodes);
    io.field(Z80 + 48, sms_z80.message_tag);
}

void transfer_video(const auto& io) {
    io.field(VIDEO + 0, smsvdp.registers);
    io.field(VIDEO + 16, smsvdp.status);
    io.field(VIDEO + 17, smsvdp.latch);
    io.field(VIDEO + 18, smsvdp.waiting);
    io.field(VIDEO + 19, smsvdp.read_buffer);
    io.field(VIDEO + 20, smsvdp.code);
    io.field(VIDEO + 22, smsvdp.address);
    // Written as a four-byte address: register 2 at 0x0E gives 0x0E << 10 = 0x3800.
    io.derived(VIDEO + 24, smsvdp.name_table());
    io.derived(VIDEO + 28, smsvdp.sprite_table());
    io.field(VIDEO + 32, smsvdp.line);
    io.field(VIDEO + 36, smsvdp.line_counter);
    io.field(VIDEO + 40, smsvdp.sprite_limit);
    io.field(COLOR_RAM, std::span(vdp_cram).first(SMSVDP_CRAM_SIZE));
    io.field(VIDEO_RAM, std::span(vdp_vram).first(SMSVDP_VRAM_SIZE));
}

void transfer_fm(const auto& io) {
    io.field(FM, sms_ym2413.registers);
    for (size_t n = 0; n < YM2413_CHANNELS; ++n) {
        const Ym2413Channel& channel = sms_ym2413.channels[n];
        // Two four-byte keys per channel, the modulator's first: channel 2 has them at FM + 80 and
        // FM + 84.
        io.derived(FM + 64 + 8 * n, std::array<int32_t, 2>{channel.modulator.key, channel.carrier.key});
    }
}

void transfer_psg(const auto& io) {
    for (int channel = 0; channel < SMS_PSG_CHANNELS; ++channel) {
        io.derived(PSG + 112 + 4 * channel, sms_psg_volume(channel));
        io.derived(PSG + 136 + 4 * channel, sms_psg_period(channel));
    }
    io.derived(PSG + 4, sms_psg.rate);
    io.derived(PSG + 8, sms_psg.step);
    // Sixteen numbers of four bytes fill 12 to 75, right up to the registers at 76.
    io.derived(PSG + 12, SMS_PSG_VOLUMES);
    io.field(PSG + 76, sms_psg.registers);
    io.field(PSG + 108, sms_psg.latched);
    io.field(PSG + 128, sms_psg.noise_shift);
    io.field(PSG + 132, sms_psg.noise_feedback);
    io.field(PSG + 152, sms_psg.counters);
    // The last field: four numbers end at PSG + 184 = 25520, which is exactly SMS_STATE_SIZE, so
    // anything placed after them needs a larger block.
    io.field(PSG + 168, sms_psg.outputs);
}

void transfer(const auto& io) {
    io.derived(HEADER, MAGIC);
    io.derived(HEADER + 80, VERSION);
    transfer_mapper(io);
    transfer_z80(io);
    io.field(WORK_RAM, z80_ram);
    transfer_video(io);
    transfer_fm(io);
    transfer_psg(io);
}

} // namespace

void sms_state_export(std::span<uint8_t> block) {
    // The records have gaps between their fields, which would otherwise keep whatever the caller's
    // buffer held.
    std::ranges::fill(block.first(SMS_STATE_SIZE), 0);
    transfer(Writer{block});
}

void sms_state_import(ByteView block) {
    transfer(Reader{block});

    sms_z80.cycles_left = std::clamp(sms_z80.cycles_left, 1, SMS_CYCLES_PER_LINE);
    sms_z80.ei_saved_cycles = std::clamp(sms_z80.ei_saved_cycles, -SMS_CYCLES_PER_LINE, SMS_CYCLES_PER_LINE);
    sms_memory_map();

    // The control port makes the code from a byte's top two bits, so 0 to 3 is its whole range.
    // The address needs no limit here, as take_address wraps it at each use.
    smsvdp.code &= 3;
    // A loaded 300 becomes 261, the last line of the frame loop.
    smsvdp.line = std::clamp(smsvdp.line, 0, SMSVDP_LINES_PER_FRAME - 1);
    smsvdp.line_counter = std::clamp(smsvdp.line_counter, 0, UINT8_MAX);
    // The transfer wrote video and colour RAM directly, past the dirty marks and colour updates of
    // the data port.
    smsvdp_refresh();

    // Only the registers were loaded. Replaying them on a fresh chip keeps the channels from
    // carrying on with the sound from before the load.
    sms_sound_restore_fm(sms_ym2413.registers);
    // The rate comes from the current output, not from the block, which may have been saved at
    // another one.
    sms_psg_resume(sound_output_format.rate);
}
