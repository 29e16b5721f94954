// The sound generator of the Master System and the Game Gear: three square waves and noise. Each sample is
// the exact share of its time that the channels spent high.
#pragma once

#include "sound/mixer.h"

constexpr int SMS_SOUND_CLOCK = 3579545;
constexpr int SMS_PSG_CHANNELS = 4;
constexpr uint8_t SMS_PSG_ALL_CHANNELS = 0xFF;

// Times are in 1/65536 of an output sample.
struct SmsPsgState {
    int32_t rate = 0;
    int32_t step = 0;                   // One count of a period register.
    std::array<int32_t, 8> registers{}; // Each channel's period or noise control, and its attenuation.
    int32_t latched = 0;                // The register that data bytes go to.
    int32_t noise_shift = 0;
    int32_t noise_feedback = 0;
    std::array<int32_t, SMS_PSG_CHANNELS> counters{}; // The time to each channel's next edge.
    std::array<int32_t, SMS_PSG_CHANNELS> outputs{};  // 0 or 1.
};

extern SmsPsgState sms_psg;

// By attenuation: steps of 2 dB, of which the last is silence.
constexpr auto SMS_PSG_VOLUMES = [] {
    std::array<int32_t, 16> table{};
    double volume = 10922;
    for (int i = 0; i < 15; ++i, volume *= 0.7943282345944098)
        table[i] = int32_t(volume);
    return table;
}();

void sms_psg_init(int rate);

// Goes on at this rate, with every field brought into its range: also for a state that has been loaded.
void sms_psg_resume(int rate);

void sms_psg_write(uint8_t value);

int32_t sms_psg_period(int channel);
int32_t sms_psg_volume(int channel);

// Adds at most a frame of samples. Bits 4 to 7 of the mask put the channels on the left, 0 to 3 on the right.
void sms_psg_render(SoundBuffers buffers, int count, uint8_t mask);
