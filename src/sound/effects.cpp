// The echo and the low-pass filter.
#include "sound/effects.h"

#include <algorithm>

namespace {

// In 1/32768. The two earlier inputs count twice and once as much as the newest.
struct LowpassSection {
    int32_t input;
    std::array<int32_t, 2> feedback;
};

constexpr std::array<LowpassSection, 2> LOWPASS_SECTIONS{{
    {10808, {-12599, 2134}},
    {406, {47318, -15652}},
}};

int16_t saturate(int32_t sample) {
    return int16_t(std::clamp(sample, INT16_MIN, INT16_MAX));
}

} // namespace

void SoundEcho::apply(std::span<int16_t> block, SoundFormat format) {
    // A whole number of sample frames, so that each side's echo stays on that side.
    const size_t length = format.channels * (format.rate / DELAYS_PER_SECOND);
    for (int16_t& sample : block) {
        if (position >= length) position = 0;
        sample = int16_t((3 * sample + 2 * delay_line[position]) / 5);
        delay_line[position++] = sample;
    }
}

int16_t SoundLowpass::Channel::filter(int16_t sample) {
    const int32_t smoothed = sample + 2 * input[0] + input[1];
    input = {sample, input[0]};

    int32_t sum = 0;
    for (size_t i = 0; i < LOWPASS_SECTIONS.size(); i++) {
        const auto& [gain, feedback] = LOWPASS_SECTIONS[i];
        History& output = outputs[i];
        output = {saturate((gain * smoothed + feedback[0] * output[0] + feedback[1] * output[1]) >> 15),
                  output[0]};
        sum += output[0];
    }
    return saturate(sum);
}

void SoundLowpass::apply(std::span<int16_t> block, int channels) {
    for (int channel = 0; channel < channels; channel++)
        for (size_t i = channel; i < block.size(); i += channels)
            block[i] = states[channel].filter(block[i]);
}
