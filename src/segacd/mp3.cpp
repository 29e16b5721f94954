// MP3 frame headers, and feeding the decoder from the track files.
#include "segacd/mp3.h"

#include "base/bits.h"
#include "base/bytes.h"
#include "segacd/disc_image.h"

#include <algorithm>
#include <memory>

#include <mpg123.h>

namespace {

constexpr long HEADER_SIZE = 4;
constexpr uint32_t SYNC_BITS = 0x7FF;
constexpr uint32_t LAYER_3 = 1;
enum Version { MPEG_2_5, VERSION_RESERVED, MPEG_2, MPEG_1 };

// A zero marks an index that is reserved, or the free format, whose frames have no stated size.
constexpr int MPEG_1_KILOBITS[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int MPEG_2_KILOBITS[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int SAMPLE_RATES[4][4] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};

constexpr size_t READ_SIZE = 8192;
constexpr int READS_PER_FRAME = 2; // A damaged stretch is crossed a little in each step.

struct Mp3Frame {
    long offset;
    int size;
    int bitrate;
};

std::optional<Mp3Frame> parse_header(uint32_t header, long offset) {
    if (bit_field(header, 21, 11) != SYNC_BITS || bit_field(header, 17, 2) != LAYER_3) return std::nullopt;
    const uint32_t version = bit_field(header, 19, 2);
    const int bitrate =
        1000 * (version == MPEG_1 ? MPEG_1_KILOBITS : MPEG_2_KILOBITS)[bit_field(header, 12, 4)];
    const int rate = SAMPLE_RATES[version][bit_field(header, 10, 2)];
    if (bitrate == 0 || rate == 0) return std::nullopt;

    const int samples = version == MPEG_1 ? 1152 : 576;
    return Mp3Frame{offset, samples / 8 * bitrate / rate + bit(header, 9), bitrate};
}

// The first frame at or after an offset.
std::optional<Mp3Frame> find_frame(std::FILE* file, long offset) {
    if (std::fseek(file, offset, SEEK_SET) != 0) return std::nullopt;
    uint32_t header = 0;
    for (int byte = 0; (byte = std::getc(file)) != EOF;) {
        header = header << 8 | byte;
        if (const auto frame = parse_header(header, ++offset - HEADER_SIZE)) return frame;
    }
    return std::nullopt;
}

// The pictures in an ID3v2 tag are full of what looks like frames. The tag's size has 7 bits to a byte.
std::optional<Mp3Frame> find_first_frame(std::FILE* file) {
    std::array<uint8_t, 10> tag;
    long offset = 0;
    while (std::fseek(file, offset, SEEK_SET) == 0 && std::fread(tag.data(), tag.size(), 1, file) == 1 &&
           text_of(tag).starts_with("ID3")) {
        long size = 0;
        for (const uint8_t byte : std::span(tag).last(4))
            size = size << 7 | (byte & 0x7F);
        offset += long(tag.size()) + size;
    }
    return find_frame(file, offset);
}

// The offset of the frame in which a sector of the track begins, or else of the last frame.
long cdrom_mp3_seek(std::FILE* file, int sector) {
    long offset = 0;
    double sectors = 0;
    for (auto frame = find_first_frame(file); frame; frame = find_frame(file, offset + frame->size)) {
        offset = frame->offset;
        sectors += 8.0 * frame->size / frame->bitrate * CD_SECTORS_PER_SECOND;
        if (int(sectors) > sector) break;
    }
    return offset;
}

struct DecoderDeleter {
    void operator()(mpg123_handle* decoder) const { mpg123_delete(decoder); }
};
using Decoder = std::unique_ptr<mpg123_handle, DecoderDeleter>;

struct Mp3Player {
    Decoder decoder; // Null while nothing plays.
    int track = 0;
    long position = 0; // Of the next read.
    SoundFormat format = CD_AUDIO_FORMAT;
    std::span<const int16_t> decoded{}; // What is left of the latest frame, in the decoder's own memory.

    // A jump that is still to be made. It reads through the file, and so waits until samples are wanted: a
    // game can send the drive thousands of commands in a frame.
    std::optional<int> start_sector{};
} cdrom_mp3_state;

Decoder open_decoder() {
    Decoder decoder(mpg123_new(nullptr, nullptr));
    if (!decoder) return nullptr;
    mpg123_param(decoder.get(), MPG123_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0);
    mpg123_param(decoder.get(), MPG123_RESYNC_LIMIT, -1, 0);
    mpg123_format_none(decoder.get());
    mpg123_format2(decoder.get(), 0, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(decoder.get()) != MPG123_OK) return nullptr;
    return decoder;
}

void jump_to(int track, int sector) {
    cdrom_mp3_stop();
    if (std::FILE* file = cdrom_mp3_file(track))
        cdrom_mp3_state = {open_decoder(), track, cdrom_mp3_seek(file, sector)};
}

// False at the end of the file.
bool feed_decoder() {
    Mp3Player& player = cdrom_mp3_state;
    std::FILE* file = cdrom_mp3_file(player.track);
    std::array<uint8_t, READ_SIZE> input;
    if (std::fseek(file, player.position, SEEK_SET) != 0) return false;
    const size_t count = std::fread(input.data(), 1, input.size(), file);
    player.position += long(count);
    return count > 0 && mpg123_feed(player.decoder.get(), input.data(), count) == MPG123_OK;
}

void take_new_format() {
    long rate = 0;
    int channels = 0;
    mpg123_getformat(cdrom_mp3_state.decoder.get(), &rate, &channels, nullptr);
    cdrom_mp3_state.format = {int(std::clamp<long>(rate, 0, MP3_MAX_RATE)), std::clamp(channels, 1, 2)};
}

bool cdrom_mp3_decode_frame() {
    Mp3Player& player = cdrom_mp3_state;
    for (int reads = 0; player.decoder && player.decoded.empty();) {
        uint8_t* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(player.decoder.get(), nullptr, &audio, &bytes);
        if (result == MPG123_OK)
            player.decoded = {reinterpret_cast<const int16_t*>(audio), bytes / sizeof(int16_t)};
        else if (result == MPG123_NEW_FORMAT)
            take_new_format();
        else if (result != MPG123_NEED_MORE || reads == READS_PER_FRAME)
            break;
        else if (feed_decoder())
            reads++;
        else
            jump_to(player.track + 1, 0);
    }
    return !player.decoded.empty();
}

} // namespace

std::optional<int> cdrom_mp3_find_bitrate(std::FILE* file) {
    const std::optional<Mp3Frame> frame = find_first_frame(file);
    return frame ? std::optional(frame->bitrate) : std::nullopt;
}

void cdrom_mp3_start_track(int track, int sectors) {
    cdrom_mp3_state = {.decoder = nullptr, .track = track, .start_sector = sectors};
}

// A track in another format begins with a chunk of its own.
Mp3Chunk cdrom_mp3_fill_chunk() {
    Mp3Player& player = cdrom_mp3_state;
    if (player.start_sector) jump_to(player.track, *player.start_sector);
    Mp3Chunk chunk;
    if (!cdrom_mp3_decode_frame()) return chunk;

    chunk.format = player.format;
    auto room =
        std::span(chunk.samples).first(chunk.format.rate / CD_SECTORS_PER_SECOND * chunk.format.channels);
    while (!room.empty() && cdrom_mp3_decode_frame() && player.format == chunk.format) {
        const size_t count = std::min(room.size(), player.decoded.size());
        std::copy_n(player.decoded.begin(), count, room.begin());
        room = room.subspan(count);
        player.decoded = player.decoded.subspan(count);
    }
    return chunk;
}

void cdrom_mp3_stop() {
    cdrom_mp3_state = {};
}
