// Builds the YM2612's wave, envelope and rate tables.
#include "sound/ym2612_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Fills two global structures that turn a synthesiser's phases, levels and rates into table
// lookups. The curves depend on constants alone and are computed on the first call, while the
// rates follow from the caller's two arguments and are rewritten on every call. Both structures
// start out zeroed as globals, and the builders leave some entries at that zero.
Ym2612Curves ym2612_curves;
Ym2612Rates ym2612_rates;

namespace {

constexpr double DB_PER_LEVEL = 96.0 / YM2612_ENV_LEVELS;
// Eight channels at this peak still add up within an int32_t.
constexpr double FULL_AMPLITUDE = (1 << 28) - 1;
constexpr double TREMOLO_DB = 11.8;

// How many of the chip's samples a whole attack and a whole decay take at the slowest rate.
constexpr double SLOWEST_ATTACK = 399128;
constexpr double SLOWEST_DECAY = 5514396;

constexpr std::array<double, 8> LFO_HERTZ = {3.98, 5.56, 6.02, 6.37, 6.88, 9.63, 48.1, 72.2};

constexpr std::array<std::array<uint8_t, 32>, 4> DETUNE{{
    {},
    {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 8, 8},
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 16, 16, 16, 16},
    {2, 2, 2, 2,  2,  3,  3,  3,  4,  4,  4,  5,  5,  6,  6,  7,
     8, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 22, 22, 22, 22},
}};

double sine(unsigned position, unsigned length) {
    return std::sin(2 * std::numbers::pi * position / length);
}

// Levels from YM2612_SILENT_LEVEL on are not written in either half of `tl`, so they keep an
// amplitude of 0.
void build_wave(Ym2612Curves& curves) {
    constexpr int32_t NEGATIVE = Ym2612Curves::TL_LENGTH;
    for (int32_t level = 0; level < YM2612_SILENT_LEVEL; level++) {
        curves.tl[level] = int32_t(FULL_AMPLITUDE / std::pow(10, level * DB_PER_LEVEL / 20));
        curves.tl[NEGATIVE + level] = -curves.tl[level];
    }

    constexpr unsigned HALF = YM2612_SINE_LENGTH / 2;
    // The sine is 0 at these two points, where the logarithm below would be infinite.
    curves.sin[0] = curves.sin[HALF] = YM2612_SILENT_LEVEL;
    // A quarter wave gives the rest by symmetry: i = 1 has 56.28 dB, so level 2401 goes to 1 and
    // 2047, and its negative twin to 2049 and 4095.
    for (unsigned i = 1; i <= HALF / 2; i++) {
        const double decibels = 20 * std::log10(1 / sine(i, YM2612_SINE_LENGTH));
        const int32_t level = std::min(int32_t(decibels / DB_PER_LEVEL), YM2612_SILENT_LEVEL);
        curves.sin[i] = curves.sin[HALF - i] = uint16_t(level);
        curves.sin[HALF + i] = curves.sin[2 * HALF - i] = uint16_t(NEGATIVE + level);
    }
}

// The curve falls from 4088 through 16 at position 2047 to 0 at the last.
void build_attack(Ym2612Curves& curves) {
    constexpr int32_t LAST = YM2612_ENV_LEVELS - 1;
    for (int32_t i = 0; i <= LAST; i++)
        curves.attack[i] = uint16_t(std::pow(double(LAST - i) / YM2612_ENV_LEVELS, 8) * YM2612_ENV_LEVELS);

    // The curve falls while `level` rises, so `position` only ever moves down and one pass finds
    // the last place still at or above each level. Levels above 4088 end at position 0.
    uint16_t position = LAST;
    for (int32_t level = 0; level <= LAST; level++) {
        while (position > 0 && curves.attack[position] < level)
            position--;
        curves.decay_to_attack[level] = position;
    }
}

void build_lfo(Ym2612Curves& curves) {
    for (unsigned i = 0; i < YM2612_LFO_LENGTH; i++) {
        const double wave = sine(i, YM2612_LFO_LENGTH);
        curves.lfo_env[i] = int16_t((wave + 1) / 2 * (TREMOLO_DB / DB_PER_LEVEL));
        curves.lfo_freq[i] = int16_t(wave * 511);
    }
}

// Rates 0 to 3 stand still. From there every fourth rate is twice as fast, up to 63.
void build_envelope_rates(std::array<int32_t, 96>& steps, double frequency, double slowest) {
    // Entries from 64 on repeat rate 63, so a sum of rate and key scaling may pass 63 without a
    // clamp.
    for (unsigned rate = 4; rate < steps.size(); rate++) {
        const unsigned above_slowest = std::min(rate, 63u) - 4;
        // Rates 4 to 8 give 1, 1.25, 1.5, 1.75 and 2.
        const double speed = (1 << above_slowest / 4) * (1 + above_slowest % 4 / 4.0);
        steps[rate] = int32_t(speed * frequency * YM2612_ENV_DECAY / slowest);
    }
}

void build_rates(Ym2612Rates& rates, double frequency, int output_rate) {
    for (unsigned fnum = 0; fnum < rates.finc.size(); fnum++)
        rates.finc[fnum] = uint32_t(fnum * frequency * YM2612_SINE_LENGTH / 2);

    build_envelope_rates(rates.attack, frequency, SLOWEST_ATTACK);
    build_envelope_rates(rates.decay, frequency, SLOWEST_DECAY);

    for (unsigned row = 0; row < DETUNE.size(); row++) {
        for (unsigned keycode = 0; keycode < DETUNE[row].size(); keycode++) {
            rates.detune[row][keycode] = int32_t(frequency * DETUNE[row][keycode] * 32);
            // Rows 4 to 7 mirror rows 0 to 3 with the sign turned.
            rates.detune[DETUNE.size() + row][keycode] = -rates.detune[row][keycode];
        }
    }

    for (unsigned i = 0; i < LFO_HERTZ.size(); i++)
        rates.lfo[i] = uint32_t((YM2612_LFO_LENGTH << YM2612_LFO_SHIFT) * LFO_HERTZ[i] / output_rate);
}

} // namespace

void ym2612_build_tables(double frequency, int output_rate) {
    static bool curves_built = false;
    // Nothing in the curves depends on the arguments, so a change of rate need not repeat their
    // logarithms and powers.
    if (!curves_built) {
        build_wave(ym2612_curves);
        build_attack(ym2612_curves);
        build_lfo(ym2612_curves);
        curves_built = true;
    }
    build_rates(ym2612_rates, frequency, output_rate);
}
