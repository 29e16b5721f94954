// The headless sound device.
#include "platform/headless/audio.h"

#include "platform/audio.h"
#include "platform/clock.h"

#include <optional>

// Simulates playback without a device: audio_open stores the format, audio_play notes the time,
// and the position follows from the time elapsed since. Written samples do not affect it.
HeadlessAudio headless_audio;

namespace {

int length = 0;
std::optional<uint64_t> playing_since;

} // namespace

bool audio_open(int rate, int channels, int ring_length) {
    if (!headless_audio.present) return false;
    headless_audio.rate = rate;
    headless_audio.channels = channels;
    length = ring_length;
    return true;
}

void audio_close() {
    playing_since.reset();
}

void audio_play() {
    playing_since = clock_microseconds();
}

int audio_play_position() {
    if (!playing_since || headless_audio.stalled) return 0;
    // Wraps at the ring length, which must not be 0: at 22050 Hz, 500000 microseconds give 11025,
    // or 1025 in a ring of 10000.
    return int((clock_microseconds() - *playing_since) * headless_audio.rate / 1'000'000 % length);
}

void audio_write(int, std::span<const int16_t> samples) {
    if (headless_audio.recording)
        headless_audio.written.insert(headless_audio.written.end(), samples.begin(), samples.end());
}

void audio_clear() {}
