// Writing RIFF/WAVE files.
#include "sound/wav_file.h"

namespace {

// Writes a 56-byte header, appends samples after it, and rewrites the header on closing, once the
// data size is known. `data_size` links these steps: it counts only the bytes written
// successfully, and wav_has_room keeps it small enough for the header's 32-bit sizes.
constexpr uint32_t HEADER_SIZE = 56;
constexpr uint32_t CHUNK_HEADER_SIZE = 8;
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint32_t FACT_WHILE_RECORDING = 0xFFFFFFFF;

void append_tag(Bytes& bytes, std::string_view tag) {
    for (const char letter : tag)
        bytes.push_back(uint8_t(letter));
}

void append_chunk_header(Bytes& bytes, std::string_view tag, uint32_t size) {
    append_tag(bytes, tag);
    append_le32(bytes, size);
}

bool write_header(WavFile& wav, uint32_t fact) {
    const auto block_align = uint16_t(wav.format.channels * sizeof(int16_t));
    Bytes header;
    // RIFF's size leaves out its own tag and size field, so a file without samples has 48 here.
    // HEADER_SIZE must match the bytes appended below: 12 + 24 + 12 + 8.
    append_chunk_header(header, "RIFF", HEADER_SIZE - CHUNK_HEADER_SIZE + wav.data_size);
    append_tag(header, "WAVE");
    append_chunk_header(header, "fmt ", 16);
    append_le16(header, FORMAT_PCM);
    append_le16(header, uint16_t(wav.format.channels));
    append_le32(header, wav.format.rate);
    append_le32(header, wav.format.rate * block_align);
    append_le16(header, block_align);
    append_le16(header, 16);
    append_chunk_header(header, "fact", 4);
    append_le32(header, fact);
    append_chunk_header(header, "data", wav.data_size);
    return file_write(wav.file.get(), header);
}

} // namespace

std::optional<WavFile> wav_file_create(File file, SoundFormat format) {
    WavFile wav{std::move(file), format};
    if (!wav.file || !write_header(wav, FACT_WHILE_RECORDING)) return std::nullopt;
    return wav;
}

bool wav_has_room(const WavFile& wav, size_t samples) {
    // Dividing the remaining space, instead of multiplying `samples`, cannot overflow.
    return samples <= (UINT32_MAX - HEADER_SIZE - wav.data_size) / sizeof(int16_t);
}

bool wav_write(WavFile& wav, std::span<const int16_t> samples) {
    if (!wav_has_room(wav, samples.size())) return false;
    Bytes bytes(samples.size_bytes());
    for (size_t i = 0; i < samples.size(); i++)
        store_le16(&bytes[2 * i], uint16_t(samples[i]));
    if (!file_write(wav.file.get(), bytes)) return false;
    wav.data_size += uint32_t(bytes.size());
    return true;
}

bool wav_file_close(WavFile wav) {
    // The new header is as long as the first one, so it overwrites no samples.
    const bool complete = std::fseek(wav.file.get(), 0, SEEK_SET) == 0 && write_header(wav, 0);
    // file_close comes first in the condition, so that the file is closed even when the header
    // failed.
    return file_close(std::move(wav.file)) && complete;
}
