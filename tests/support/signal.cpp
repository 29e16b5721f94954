// Measuring sound.
#include "support/signal.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

// Takes one channel out of interleaved 16-bit sound and measures it. The samples become doubles
// without scaling, so peak, RMS and amplitudes are in units of the 16-bit samples. Times past the
// end are cut to the end.
Signal Signal::between(double start, double end) const {
    const auto at = [&](double time) {
        return samples.begin() + std::min(size_t(time * rate), samples.size());
    };
    return {rate, {at(start), at(end)}};
}

double Signal::pitch() const {
    const double mean = std::reduce(samples.begin(), samples.end()) / samples.size();
    std::vector<double> rises;
    // A line between the two samples gives the crossing a fraction: from -1 at index 4 to 3 at
    // index 5 with a mean of 0, it is 5 - 3/4 = 4.25.
    for (size_t i = 1; i < samples.size(); i++)
        if (samples[i - 1] < mean && samples[i] >= mean)
            rises.push_back(i - (samples[i] - mean) / (samples[i] - samples[i - 1]));
    // There is one period fewer than there are rises; with under two rises there is no period to
    // measure, and the pitch is 0.
    return rises.size() < 2 ? 0 : rate * (rises.size() - 1) / (rises.back() - rises.front());
}

double Signal::amplitude_at(double hertz) const {
    constexpr double TURN = 2 * std::numbers::pi;
    std::complex<double> sum;
    for (size_t i = 0; i < samples.size(); i++) {
        // This window averages 1, so doubling the mean below gives a sine's own amplitude.
        const double hann_window = 1 - std::cos(TURN * i / samples.size());
        sum += hann_window * samples[i] * std::polar(1.0, TURN * hertz * i / rate);
    }
    return 2 * std::abs(sum) / samples.size();
}

double Signal::peak() const {
    double peak = 0;
    for (const double sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

double Signal::rms() const {
    return std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0) /
                     samples.size());
}

Signal signal_of(std::span<const int16_t> samples, int rate, int channels, int channel) {
    Signal signal{rate, {}};
    for (size_t i = channel; i < samples.size(); i += channels)
        signal.samples.push_back(samples[i]);
    return signal;
}

double decibels(double amplitude, double reference) {
    return 20 * std::log10(amplitude / reference);
}
