// What the YM2413's registers mean for each operator, as its renderer needs to know.
#pragma once

#include "sms/ym2413.h"

constexpr int YM2413_ENVELOPE_SHIFT = 15;
constexpr uint32_t YM2413_ENVELOPE_END = 1 << 22;

// Levels are attenuations in steps of 0.375 dB. The other steps are for one sample.
struct Ym2413Operator {
    uint32_t phase_step;
    int total_level; // With the key scaling.
    uint32_t attack_step, decay_step, sustain_release_step, release_step;
    uint32_t sustain_level; // As a value of the envelope counter.
    bool holds;             // It stays at the sustain level while its key is down.
    bool tremolo, vibrato, half_sine;
    int feedback; // From 0 for none to 7.
};

// `scale` is the chip's own sample rate over the one that it is rendered at.
Ym2413Operator ym2413_operator(const Ym2413& chip, int channel, bool carrier, double scale);

// Channels 7 and 8 set the pitch of the two square waves in the hi-hat and the cymbal.
uint32_t ym2413_noise_step(const Ym2413& chip, int channel, double scale);
