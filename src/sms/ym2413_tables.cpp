// Builds the YM2413's tables when they are first needed.
#include "sms/ym2413_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Computes the tables once, from formulas, on the first call, and hands out the same constant set
// from then on. Waves and envelope levels become attenuations, and the amplitude table alone leads
// back to linear samples.
constexpr double DECIBEL_STEP = 0.1875;
constexpr double FULL_AMPLITUDE = 2047;
constexpr double VIBRATO_CENTS = 13.75;
constexpr double TREMOLO_STEPS = 6.4; // Either side of its middle.
constexpr uint16_t WEAKEST = YM2413_SILENT - 1;

double sine_at(int index, int period) {
    return std::sin(2 * std::numbers::pi * index / period);
}

Ym2413Tables build_tables() {
    // The zeros matter: amplitudes from YM2413_SILENT up to the sign's offset aren't written below
    // and must stay 0.
    Ym2413Tables tables{};
    tables.attack[0] = 128;
    for (int i = 1; i < 128; ++i)
        tables.attack[i] = int(127 - std::log(i) * 128 / std::log(128));

    for (int i = 0; i < YM2413_SILENT; ++i) {
        tables.amplitude[i] = int(FULL_AMPLITUDE * std::pow(10, -i * DECIBEL_STEP / 20));
        tables.amplitude[YM2413_NEGATIVE + i] = -tables.amplitude[i];
    }

    constexpr int HALF = YM2413_WAVE_LENGTH / 2;
    for (int i = 0; i < HALF; ++i) {
        // Mirrors the quarter wave, so entries 0 and 255 are both 0. There the sine is 0 and has
        // no logarithm, hence the weakest value.
        const int rising = std::min(i, HALF - 1 - i);
        const double steps =
            rising == 0 ? WEAKEST : -20 * std::log10(sine_at(rising, YM2413_WAVE_LENGTH)) / DECIBEL_STEP;
        tables.sine[i] = tables.half_sine[i] = std::min(uint16_t(steps), WEAKEST);
        tables.sine[HALF + i] = tables.sine[i] + YM2413_NEGATIVE;
        tables.half_sine[HALF + i] = WEAKEST;
    }

    for (int i = 0; i < 256; ++i) {
        // There are 1200 cents to an octave, so the factor swings between 253 and 258.
        tables.vibrato[i] = int(256 * std::exp2(VIBRATO_CENTS * sine_at(i, 256) / 1200));
        tables.tremolo[i] = int((1 + sine_at(i, 256)) * TREMOLO_STEPS);
    }
    return tables;
}

} // namespace

const Ym2413Tables& ym2413_tables() {
    static const Ym2413Tables tables = build_tables();
    return tables;
}
