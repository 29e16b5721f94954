// The frame's accumulators, their division among the scanlines, and their scaling and clipping to 16 bits.
#include "sound/mixer.h"

#include <algorithm>

std::array<int32_t, SOUND_MAX_FRAME_SAMPLES> sound_mix_left;
std::array<int32_t, SOUND_MAX_FRAME_SAMPLES> sound_mix_right;

int sound_samples_per_frame = 0;
std::array<SoundLineSpan, MD_LINES_PAL> sound_line_table;

namespace {

constexpr int MAX_VOLUME = 500;

// A float holds a sample of 24 bits exactly, and one beyond them clips at any volume but 0.
constexpr int32_t SAMPLE_LIMIT = 1 << 24;

// Adding 1.5 * 2^23 and taking it away again rounds a float of less than 2^22 to the nearest whole number.
// Larger ones, which clip, come out near enough.
constexpr float ROUNDER = 0x1.8p23f;

float gain_of(int volume) {
    const int headroom = sms_started ? SOUND_HEADROOM_SMS : SOUND_HEADROOM_GENESIS;
    return float(std::clamp(volume, 0, MAX_VOLUME)) / float(SOUND_FULL_VOLUME * headroom);
}

// Rounded to the nearest, so that a wave keeps its symmetry. Without a branch, so that the compiler takes
// several samples at once.
int32_t scaled(int32_t sample, float gain) {
    const float value = float(std::clamp(sample, -SAMPLE_LIMIT, SAMPLE_LIMIT)) * gain;
    return int32_t((value + ROUNDER) - ROUNDER);
}

enum class ClipForm { PLAIN, PACKED };

template <ClipForm form>
int16_t clip_side(int32_t sample) {
    return int16_t(std::clamp(sample, form == ClipForm::PACKED ? INT16_MIN : -INT16_MAX, INT16_MAX));
}

template <ClipForm form>
int16_t clip_mono(int32_t left, int32_t right) {
    if (form == ClipForm::PACKED)
        return int16_t((clip_side<form>(left) >> 1) + (clip_side<form>(right) >> 1));
    const int32_t sum = left + right;
    return sum < -UINT16_MAX ? -INT16_MAX : int16_t(std::min(sum, UINT16_MAX) >> 1);
}

template <ClipForm form>
void clip_samples(int16_t* block, int channels, float gain, size_t first, size_t end) {
    if (channels == 1) {
        for (size_t i = first; i < end; i++)
            block[i] = clip_mono<form>(scaled(sound_mix_left[i], gain), scaled(sound_mix_right[i], gain));
        return;
    }
    for (size_t i = first; i < end; i++) {
        block[2 * i] = clip_side<form>(scaled(sound_mix_left[i], gain));
        block[2 * i + 1] = clip_side<form>(scaled(sound_mix_right[i], gain));
    }
}

} // namespace

void sound_build_line_table(int rate, bool pal) {
    // Where the rate does not divide evenly, a 60 Hz frame is rounded up and a 50 Hz frame down.
    const int samples = pal ? rate / 50 : (rate + 59) / 60;
    const int lines = pal ? MD_LINES_PAL : MD_LINES_NTSC;
    sound_samples_per_frame = samples;
    sound_line_table.fill({samples, 0});
    for (int line = 0; line < lines; line++) {
        const int first = line * samples / lines;
        sound_line_table[line] = {first, (line + 1) * samples / lines - first};
    }
}

void sound_clear_mix() {
    sound_mix_left.fill(0);
    sound_mix_right.fill(0);
}

void sound_clip(std::span<int16_t> block, int channels, int volume) {
    clip_samples<ClipForm::PLAIN>(block.data(), channels, gain_of(volume), 0, block.size() / channels);
}

void sound_clip_mmx(std::span<int16_t> block, int channels, int volume) {
    // The packed form goes in pairs, so an odd first sample takes the plain one.
    const size_t samples = block.size() / channels;
    const float gain = gain_of(volume);
    clip_samples<ClipForm::PLAIN>(block.data(), channels, gain, 0, samples % 2);
    clip_samples<ClipForm::PACKED>(block.data(), channels, gain, samples % 2, samples);
}
