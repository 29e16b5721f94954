// The YM2612's state, which its register side writes and its renderer plays.
#pragma once

#include "sound/ym2612_envelope.h"

constexpr int YM2612_CHANNELS = 6;
constexpr int YM2612_OPERATORS = 4;

// The interpolator's counter has 14 bits of fraction.
constexpr int YM2612_INTERP_SHIFT = 14;
constexpr int32_t YM2612_INTERP_ONE = 1 << YM2612_INTERP_SHIFT;

// One operator.
struct Ym2612Slot {
    unsigned detune = 0;
    unsigned multiple = 1; // In halves.
    unsigned key_scale_shift = 3;
    bool tremolo = false;

    uint32_t phase = 0;
    uint32_t phase_step = 0;
    Ym2612Envelope envelope;
};

struct Ym2612Pitch {
    unsigned fnum = 0;
    unsigned block = 0;
};

struct Ym2612Channel {
    std::array<Ym2612Slot, YM2612_OPERATORS> slots; // Operators 1 to 4.
    Ym2612Pitch pitch;
    bool dirty = true; // The operators' steps and key scaling are out of date.

    unsigned algorithm = 0;
    unsigned feedback_shift = 9;
    int32_t pan_left = -1; // Masks.
    int32_t pan_right = -1;
    int32_t fms = 0;  // The vibrato's depth.
    unsigned ams = 0; // The tremolo's.

    std::array<int32_t, 2> history{}; // Operator 1's last outputs, the newest first.
    int32_t previous = 0;             // The last sample, for the interpolator.
};

// Times are in 1/4096 of the chip's own samples.
struct Ym2612Timer {
    int32_t period = 1;
    int32_t counter = 0;
};

// What ym2612_init sets, and a reset keeps.
struct Ym2612Timing {
    int32_t timer_base = 0;                  // The time that an output sample takes.
    int32_t interp_step = YM2612_INTERP_ONE; // The part of an output sample that a synthesised one takes.
};

struct Ym2612State {
    Ym2612Timing timing;

    std::array<uint8_t, 2> address{};
    std::array<std::array<int16_t, 256>, 2> registers{}; // -1 until written.
    uint8_t status = 0;
    uint8_t mode = 0;

    unsigned timer_a_value = 0;
    Ym2612Timer timer_a;
    Ym2612Timer timer_b;

    bool dac = false; // It has taken channel 6's place.
    int32_t dac_data = 0;

    uint32_t lfo_counter = 0;
    uint32_t lfo_step = 0; // 0 while the LFO is off.
    int32_t interp_counter = 0;

    std::array<Ym2612Channel, YM2612_CHANNELS> channels;
    std::array<Ym2612Pitch, 3> special_pitches; // Channel 3's operators 1 to 3.
};

extern Ym2612State ym2612;

// Brings the operators of every dirty channel up to date with its pitch.
void ym2612_update_frequencies();
