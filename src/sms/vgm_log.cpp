// Writing VGM files, version 1.01. The header is written again at the end, with the lengths in it.
#include "sms/vgm_log.h"

#include "sms/sound.h"
#include "sound/log_file.h"

namespace {

// Keeps one log at a time, whose open file is also the sign that it runs. Starting writes a header
// without lengths and then the FM chip's registers. Commands follow in the order of the calls, and
// stopping goes back to complete the header.
constexpr uint32_t VERSION = 0x101;
constexpr uint32_t SAMPLES_PER_FRAME = 735; // The format counts at 44100 Hz.
constexpr uint8_t END_OF_DATA = 0x66;

File vgm_file;
uint32_t total_samples = 0;

void write_header(uint32_t file_size) {
    std::array<uint8_t, 64> header{'V', 'g', 'm', ' '};
    // Counted from this field, 4 bytes into the file: 1000 bytes are stored as 996.
    store_le32(&header[0x04], file_size == 0 ? 0 : file_size - 4);
    store_le32(&header[0x08], VERSION);
    store_le32(&header[0x0C], SMS_SOUND_CLOCK); // Of the PSG.
    store_le32(&header[0x10], SMS_SOUND_CLOCK); // Of the YM2413.
    store_le32(&header[0x18], total_samples);
    file_write(vgm_file.get(), header);
}

} // namespace

bool vgm_logging() {
    return vgm_file != nullptr;
}

void vgm_log_start() {
    if (rom_name.empty() || vgm_logging()) return;
    vgm_file = sound_log_create("vgm");
    if (!vgm_logging()) return;
    total_samples = 0;
    write_header(0);
    // Writes made before the log began aren't in it, so the values they left must be put first.
    for (int reg = 0; reg < YM2413_REGISTER_COUNT; ++reg)
        vgm_log_command(VGM_YM2413, reg, sms_ym2413.registers[reg]);
}

void vgm_log_command(VgmCommand command, uint8_t reg, uint8_t value) {
    if (!vgm_logging()) return;
    std::fputc(command, vgm_file.get());
    if (command == VGM_YM2413) std::fputc(reg, vgm_file.get());
    if (command == VGM_END_FRAME)
        total_samples += SAMPLES_PER_FRAME;
    else
        std::fputc(value, vgm_file.get());
}

void vgm_log_stop() {
    if (!vgm_logging()) return;
    std::fputc(END_OF_DATA, vgm_file.get());
    // Taken before the rewind, with the end mark counted in.
    const long size = std::ftell(vgm_file.get());
    std::rewind(vgm_file.get());
    write_header(size);
    vgm_file.reset();
}
