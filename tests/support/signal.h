// Measuring one channel of sound: its pitch, and how much of a frequency it holds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct Signal {
    int rate = 0;
    std::vector<double> samples;

    // The part between two times, in seconds.
    Signal between(double start, double end) const;

    // In hertz, from the times at which it rises through its mean. For waves that do so once in a period.
    double pitch() const;

    // The amplitude of its component at a frequency.
    double amplitude_at(double hertz) const;

    double peak() const;
    double rms() const;
};

// One channel of interleaved samples.
Signal signal_of(std::span<const int16_t> samples, int rate, int channels, int channel = 0);

double decibels(double amplitude, double reference);
