// The demo disc's sounds: the bell for the PCM chip, and the strings, bass and drums of its audio tracks.
#include "cd/studio/studio.h"

#include "cd/bios.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr int RATE = 44100;
constexpr double STEP_SECONDS = double{SECTORS_PER_STEP} / double{SECTORS_PER_SECOND};
constexpr double CHORD_SECONDS = STEP_SECONDS * double{STEPS_PER_CHORD};

// Each chord's root, in semitones above A.
constexpr int ROOTS[CHORD_COUNT] = {0, 8, 3, 10, 0, 5, 8, 7};

double wave(double turns) {
    return std::sin(2 * std::numbers::pi * turns);
}

double hertz(double low_a, int semitones) {
    return low_a * std::exp2(semitones / 12.0);
}

// From 0 at both ends of a note up to 1.
double swell(double time, double length, double edge) {
    return std::clamp(std::min(time, length - time) / edge, 0.0, 1.0);
}

// Each ear hears them a little out of tune with the other.
double strings(int chord, double time, double tuning) {
    double sum = 0;
    for (const int note : CHORDS[chord]) {
        const double turns = hertz(220 * tuning, note) * time;
        sum += wave(turns + 0.15 * wave(turns));
    }
    return sum * swell(time, CHORD_SECONDS, 0.25);
}

double bass(int chord, double time) {
    const double turns = hertz(55, ROOTS[chord]) * time;
    return wave(turns + 0.3 * std::exp(-9 * time) * wave(turns)) * swell(time, 2 * STEP_SECONDS, 0.01) *
           std::exp(-3 * time);
}

// A kick or a snare on every other step, and a hi-hat between them.
double drums(int step, double time, double noise) {
    if (step % 2) return 0.15 * noise * std::exp(-60 * time);
    if (step % 4) return (0.5 * noise + 0.4 * wave(190 * time)) * std::exp(-25 * time);
    return wave(45 * time + 3 * (1 - std::exp(-35 * time))) * std::exp(-18 * time);
}

} // namespace

std::vector<uint8_t> play_bell() {
    constexpr uint8_t NEGATIVE = 0x80, LOOP_MARKER = 0xFF;
    std::vector<uint8_t> samples;
    for (int n = 0; n < BELL_LENGTH; n++) {
        const double turns = n / double{BELL_PERIOD};
        const long level = std::lround(90 * wave(turns) + 20 * wave(2 * turns) + 15 * wave(4 * turns));
        samples.push_back(uint8_t(level < 0 ? NEGATIVE - level : level));
    }
    samples.push_back(LOOP_MARKER);
    return samples;
}

std::vector<int16_t> play_track(bool with_drums) {
    std::minstd_rand random;
    std::vector<int16_t> samples;
    for (int n = 0; n < RATE * CHORD_SECONDS * double{CHORD_COUNT} - 1; n++) {
        const double time = double(n) / RATE;
        const int chord = int(time / CHORD_SECONDS);
        double centre = 6000 * bass(chord, std::fmod(time, 2 * STEP_SECONDS));
        const double noise = random() % 2001 / 1000.0 - 1;
        if (with_drums)
            centre += 7000 * drums(int(time / STEP_SECONDS), std::fmod(time, STEP_SECONDS), noise);
        for (const double tuning : {0.998, 1.002})
            samples.push_back(int16_t(centre + 1800 * strings(chord, time - chord * CHORD_SECONDS, tuning)));
    }
    return samples;
}
