// The echo and the low-pass filter, through which a frame of interleaved 16-bit samples passes on its way to
// the sound device.
#pragma once

#include "sound/mixer.h"

// Feeds the output back after an eighth of a second.
class SoundEcho {
public:
    void apply(std::span<int16_t> block, SoundFormat format);

private:
    static constexpr int DELAYS_PER_SECOND = 8;

    std::array<int16_t, 2 * (SOUND_MAX_RATE / DELAYS_PER_SECOND)> delay_line{};
    size_t position = 0;
};

// Two second-order sections side by side, for each channel.
class SoundLowpass {
public:
    void apply(std::span<int16_t> block, int channels);

private:
    using History = std::array<int32_t, 2>; // The newest first.

    struct Channel {
        History input{};
        std::array<History, 2> outputs{};

        int16_t filter(int16_t sample);
    };

    std::array<Channel, 2> states{};
};
