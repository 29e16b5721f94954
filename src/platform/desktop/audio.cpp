// The desktop's sound device. SDL's thread takes the ring in blocks, and sound servers ask for those
// irregularly. So that frames paced by the play position come evenly, it follows them by the clock.
#include "platform/audio.h"

#include "platform/clock.h"
#include "platform/desktop/sdl.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr int BLOCKS_PER_SECOND = 50; // At most: some drivers keep time only with a power of two.

// The play position aims to stay one block behind what has been taken. For each block that it is out, it
// runs this much faster or slower.
constexpr double SPEED_CORRECTION = 0.05;
constexpr int MAX_BLOCKS_BEHIND = 2;

struct Ring {
    std::vector<int16_t> samples;
    int rate = 0;
    int channels = 0;
    int block_length = 0;

    // Sample frames since the start.
    int64_t taken = 0;
    double played = 0;
    uint64_t played_time = 0;
};

SDL_AudioDeviceID device = 0;
std::mutex ring_mutex;
Ring ring;

void take_block(void*, Uint8* stream, int bytes) {
    const std::scoped_lock lock(ring_mutex);
    const std::span block(reinterpret_cast<int16_t*>(stream), bytes / sizeof(int16_t));
    size_t next = ring.taken * ring.channels % ring.samples.size();
    for (int16_t& sample : block) {
        sample = ring.samples[next];
        if (++next == ring.samples.size()) next = 0;
    }
    ring.taken += std::ssize(block) / ring.channels;
}

void follow_the_device() {
    const uint64_t now = clock_microseconds();
    const double elapsed = double(now - std::exchange(ring.played_time, now)) * ring.rate / 1e6;
    const double taken = double(ring.taken);
    const double speed = 1 + SPEED_CORRECTION * ((taken - ring.played) / ring.block_length - 1);
    ring.played =
        std::clamp(ring.played + elapsed * speed, taken - MAX_BLOCKS_BEHIND * ring.block_length, taken);
}

} // namespace

bool audio_open(int rate, int channels, int ring_length) {
    audio_close();
    if (!sdl_start(SDL_INIT_AUDIO)) return false;
    const int block_length = int(std::bit_ceil(unsigned(rate / BLOCKS_PER_SECOND)));
    ring = {std::vector<int16_t>(ring_length * channels), rate, channels, block_length};

    SDL_AudioSpec format{};
    format.freq = rate;
    format.format = AUDIO_S16SYS;
    format.channels = Uint8(channels);
    format.samples = Uint16(block_length);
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
    follow_the_device();
    return int(int64_t(ring.played) % (std::ssize(ring.samples) / ring.channels));
}

void audio_write(int position, std::span<const int16_t> samples) {
    const std::scoped_lock lock(ring_mutex);
    std::ranges::copy(samples, ring.samples.begin() + position * ring.channels);
}

void audio_clear() {
    const std::scoped_lock lock(ring_mutex);
    std::ranges::fill(ring.samples, 0);
}
