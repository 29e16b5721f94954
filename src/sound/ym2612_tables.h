// The YM2612's arithmetic. Levels are attenuations, which add where amplitudes would multiply; one table
// turns a phase into the attenuation of the sine there, and another turns the sum into an amplitude.
#pragma once

#include <array>
#include <cstdint>

// A level is in steps of 0.0234375 dB. An envelope spans 96 dB, and nothing is heard from 78 dB on.
constexpr int32_t YM2612_ENV_LEVELS = 4096;
constexpr int32_t YM2612_SILENT_LEVEL = 3328;

// An envelope's counter runs through the attack curve and then through the decay, with 16 bits of fraction.
constexpr int YM2612_ENV_SHIFT = 16;
constexpr int32_t YM2612_ENV_DECAY = YM2612_ENV_LEVELS << YM2612_ENV_SHIFT;
constexpr int32_t YM2612_ENV_END = 2 * YM2612_ENV_DECAY;

// A phase has 12 bits of wave position above 14 bits of fraction; the LFO's has 10 above 18.
constexpr int YM2612_PHASE_SHIFT = 14;
constexpr uint32_t YM2612_SINE_LENGTH = 4096;
constexpr int YM2612_LFO_SHIFT = 18;
constexpr uint32_t YM2612_LFO_LENGTH = 1024;

// The tables that are the same at every rate.
struct Ym2612Curves {
    // More than the sine, an envelope, a total level and the LFO can attenuate together.
    static constexpr int32_t TL_LENGTH = 3 * YM2612_ENV_LEVELS;

    std::array<int32_t, 2 * TL_LENGTH> tl;          // The amplitude of a level; then the same, negative.
    std::array<uint16_t, YM2612_SINE_LENGTH> sin;   // An index into `tl`.
    std::array<uint16_t, YM2612_ENV_LEVELS> attack; // The level along the attack.
    std::array<uint16_t, YM2612_ENV_LEVELS> decay_to_attack; // Where the attack passes a level.
    std::array<int16_t, YM2612_LFO_LENGTH> lfo_env;          // 0 to 11.8 dB.
    std::array<int16_t, YM2612_LFO_LENGTH> lfo_freq;         // -511 to 511.
};

// The steps per synthesised sample.
struct Ym2612Rates {
    std::array<uint32_t, 2048> finc; // A phase's, by frequency number, in block 7 at half the frequency.
    std::array<int32_t, 96> attack;  // An envelope's, by rate and key scaling.
    std::array<int32_t, 96> decay;
    std::array<std::array<int32_t, 32>, 8> detune; // By detune and key code.
    std::array<uint32_t, 8> lfo;                   // Per output sample.
};

extern Ym2612Curves ym2612_curves;
extern Ym2612Rates ym2612_rates;

// `frequency` is how many of the chip's own samples pass in a synthesised one.
void ym2612_build_tables(double frequency, int output_rate);
