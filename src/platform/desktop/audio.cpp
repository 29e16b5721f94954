// The desktop's sound device. SDL's thread takes the ring block by block; between two blocks the play
// position moves on by the clock, so that frames paced by it come evenly and not in bursts.
#include "platform/audio.h"

#include "platform/clock.h"
#include "platform/desktop/sdl.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr int BLOCKS_PER_SECOND = 100;

struct Ring {
    std::vector<int16_t> samples;
    int rate = 0;
    int channels = 0;

    // The block that was taken last, in sample frames, and when.
    int block_start = 0;
    int block_length = 0;
    uint64_t block_time = 0;

    int length() const { return int(samples.size()) / channels; }
};

SDL_AudioDeviceID device = 0;
std::mutex ring_mutex;
Ring ring;

void take_block(void*, Uint8* stream, int bytes) {
    const std::scoped_lock lock(ring_mutex);
    const std::span block(reinterpret_cast<int16_t*>(stream), bytes / sizeof(int16_t));
    ring.block_start = (ring.block_start + ring.block_length) % ring.length();
    ring.block_length = int(block.size()) / ring.channels;
    ring.block_time = clock_microseconds();

    size_t next = ring.block_start * ring.channels;
    for (int16_t& sample : block) {
        sample = ring.samples[next];
        if (++next == ring.samples.size()) next = 0;
    }
}

} // namespace

bool audio_open(int rate, int channels, int ring_length) {
    audio_close();
    if (!sdl_start(SDL_INIT_AUDIO)) return false;
    ring = {std::vector<int16_t>(ring_length * channels), rate, channels};

    SDL_AudioSpec format{};
    format.freq = rate;
    format.format = AUDIO_S16SYS;
    format.channels = Uint8(channels);
    format.samples = Uint16((rate + BLOCKS_PER_SECOND - 1) / BLOCKS_PER_SECOND);
    format.callback = take_block;
    device = SDL_OpenAudioDevice(nullptr, false, &format, nullptr, 0);
    return device != 0;
}

void audio_close() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
}

void audio_play() {
    SDL_PauseAudioDevice(device, false);
}

int audio_play_position() {
    if (!device) return 0;
    const std::scoped_lock lock(ring_mutex);
    const uint64_t played = (clock_microseconds() - ring.block_time) * ring.rate / 1'000'000;
    return (ring.block_start + int(std::min<uint64_t>(played, ring.block_length))) % ring.length();
}

void audio_write(int position, std::span<const int16_t> samples) {
    const std::scoped_lock lock(ring_mutex);
    std::ranges::copy(samples, ring.samples.begin() + position * ring.channels);
}

void audio_clear() {
    const std::scoped_lock lock(ring_mutex);
    std::ranges::fill(ring.samples, 0);
}
