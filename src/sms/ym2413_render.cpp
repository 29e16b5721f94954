// The YM2413's synthesis. No register changes within a block, so it is rendered one channel at a time: first
// each operator's levels and phases for the whole block, and then the waves.
#include "sms/ym2413_registers.h"
#include "sms/ym2413_tables.h"

#include <algorithm>
#include <utility>

namespace {

// Turns the chip's registers and running state into samples. A block is rendered either straight
// at the output's rate, with every step scaled to it, or at the chip's own rate and then
// interpolated. Either way the two slow waves of vibrato and tremolo run first, because the
// operators read them; the drums are added next and the melodic channels last. Envelopes, phases,
// last outputs and noise are written back to the chip, so the next block goes on where this one
// ended, and each operator may be run only once in a block.
constexpr int CLOCKS_PER_SAMPLE = 72;
constexpr int MAX_BLOCK = 1024; // A frame at the chip's own rate fits.
constexpr double VIBRATO_HZ = 6.4;
constexpr double TREMOLO_HZ = 3.7;

// Cuts the 18 bits of a phase to the 9 that index a wave of 512 entries.
constexpr int PHASE_SHIFT = 9;
constexpr int WAVE_MASK = YM2413_WAVE_LENGTH - 1;
constexpr int FINISHED_LEVEL = 127;

enum RhythmChannel { BASS_DRUM = YM2413_FIRST_RHYTHM_CHANNEL, HI_HAT_AND_SNARE, TOM_AND_CYMBAL };

using Lane = std::array<int16_t, MAX_BLOCK>;

// What all the operators share during a block.
struct Block {
    Ym2413& chip;
    std::span<int32_t> samples;
    double scale;
    const Ym2413Tables& tables = ym2413_tables();
    Lane vibrato, tremolo;
};

// An operator's way through a block.
struct Track {
    Ym2413Operator op;
    int length; // It may finish before the block's end.
    Lane levels;
    Lane phases; // Indexes into the wave.
};

// The chip's own step is cut to a whole number. One that is scaled to another rate is rounded.
int lfo_step(double hz, double native_rate, double rate) {
    // A period is 0x10000, the range of the 16-bit phase. At 44100 Hz, 6.4 Hz gives 9.51, which is
    // rounded to 10.
    const double step = hz * 0x10000 / rate;
    return int(rate == native_rate ? step : step + 0.5);
}

void run_lfo(uint16_t& phase, int step, const std::array<int16_t, 256>& wave, std::span<int16_t> lane) {
    for (int16_t& value : lane) {
        // The phase wraps by itself at the end of a period, and its upper byte picks one of 256
        // entries.
        phase += step;
        value = wave[phase >> 8];
    }
}

// Writes the counter's top bits while it rises towards `end`, and returns how many samples that took.
int run_counter(uint32_t& counter, uint32_t step, uint32_t end, std::span<int16_t> levels) {
    const uint32_t start = counter, room = levels.size();
    // The division rounds up: from 0 to 10 in steps of 4 takes three samples, 0, 4 and 8, and
    // leaves the counter at 12. A step of 0 never arrives and fills all the room, and a counter
    // already at the end takes no sample.
    const int count = start >= end ? 0 : step == 0 ? room : std::min(room, (end - start + step - 1) / step);
    for (int i = 0; i < count; ++i, counter += step)
        levels[i] = counter >> YM2413_ENVELOPE_SHIFT;
    return count;
}

// Runs the envelope to the end of its stage or of `levels`, and returns how many samples that took.
int run_stage(const Block& block, Ym2413Slot& slot, const Ym2413Operator& op, std::span<int16_t> levels) {
    using enum Ym2413Stage;
    uint32_t counter = slot.envelope;
    int count = 0;
    if (slot.stage == ATTACK) {
        count = run_counter(counter, op.attack_step, YM2413_ENVELOPE_END, levels);
        // The counter rises while the attenuation falls, so its top bits are only an index into
        // the attack's curve.
        for (int16_t& level : levels.first(count))
            level = block.tables.attack[level];
        // Decay starts from no attenuation and counts up from there.
        if (counter >= YM2413_ENVELOPE_END) counter = 0, slot.stage = DECAY;
    } else if (slot.stage == DECAY) {
        count = run_counter(counter, op.decay_step, op.sustain_level, levels);
        // The last step may overshoot, so the counter is set back to the exact level at which the
        // note is held.
        if (counter >= op.sustain_level) counter = op.sustain_level, slot.stage = SUSTAIN_HOLD;
    } else if (slot.stage == SUSTAIN_HOLD) {
        // Asked again for each block, so a held note starts to fade if its instrument is changed
        // to one that doesn't hold.
        if (op.holds)
            count = run_counter(counter, 0, UINT32_MAX, levels);
        else
            slot.stage = SUSTAIN_RELEASE;
    } else {
        const uint32_t step = slot.stage == RELEASE ? op.release_step : op.sustain_release_step;
        count = run_counter(counter, step, YM2413_ENVELOPE_END, levels);
        if (counter >= YM2413_ENVELOPE_END) slot.stage = FINISHED;
    }
    slot.envelope = counter;
    return count;
}

// Returns the number of samples before the envelope finished.
int run_levels(const Block& block, Ym2413Slot& slot, const Ym2413Operator& op, std::span<int16_t> levels) {
    size_t length = 0;
    // A stage may take no samples, but then it has moved on to the next, so the loop can't hang.
    while (length < levels.size() && slot.stage != Ym2413Stage::FINISHED)
        length += run_stage(block, slot, op, levels.subspan(length));
    // A modulator may finish before its carrier, whose remaining samples still read these levels.
    std::fill(levels.begin() + length, levels.end(), FINISHED_LEVEL);

    const int16_t total_level = op.total_level, tremolo_mask = op.tremolo ? -1 : 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        // Doubling turns steps of 0.375 dB into the tables' 0.1875 dB, the unit of the tremolo. An
        // envelope of 20, a total level of 10 and a tremolo of 5 make 65.
        const int16_t level = (levels[i] + total_level) * 2 + (block.tremolo[i] & tremolo_mask);
        // With levels held to 256 and waves to 255, their sum stays below 512 and can't run into
        // the sign.
        levels[i] = level >= YM2413_SILENT - 1 ? YM2413_SILENT : level;
    }
    return length;
}

void run_phases(const Block& block, Ym2413Slot& slot, const Ym2413Operator& op, std::span<int16_t> phases) {
    const uint32_t step = op.phase_step;
    uint32_t phase = slot.phase;
    if (op.vibrato) {
#pragma GCC unroll 4
        for (size_t i = 0; i < phases.size(); ++i) {
            // The vibrato is a factor in 256ths: 256 keeps the step, and 258 lengthens it by
            // 2/256.
            phase += step * block.vibrato[i] >> 8;
            // Bits above the 9 of the index may remain, so readers must mask it. Overflow does no
            // harm, as the counter's range is a whole number of periods.
            phases[i] = phase >> PHASE_SHIFT;
        }
    } else {
        for (int16_t& index : phases) {
            phase += step;
            index = phase >> PHASE_SHIFT;
        }
    }
    slot.phase = phase;
}

Track run_operator(const Block& block, int channel, bool carrier, int count) {
    Ym2413Slot& slot =
        carrier ? block.chip.channels[channel].carrier : block.chip.channels[channel].modulator;
    // The lanes start out unset and are filled only up to `count`; nothing may read beyond it.
    Track track;
    track.op = ym2413_operator(block.chip, channel, carrier, block.scale);
    track.length = run_levels(block, slot, track.op, std::span(track.levels).first(count));
    run_phases(block, slot, track.op, std::span(track.phases).first(count));
    return track;
}

const uint16_t* wave_of(const Block& block, const Track& track) {
    return (track.op.half_sine ? block.tables.half_sine : block.tables.sine).data();
}

// Each operator passes on the mean of its last two outputs.
template <bool with_feedback>
void add_waves(const Block& block, Ym2413Channel& channel, const Track& modulator, const Track& carrier) {
    const int16_t* const amplitude = block.tables.amplitude.data();
    const uint16_t* const modulator_wave = wave_of(block, modulator);
    const uint16_t* const carrier_wave = wave_of(block, carrier);
    // Feedback 7 shifts by 1 and feedback 1 by 7, so a mean of 400 moves the phase by 200 or by 3
    // entries.
    const int feedback_shift = 8 - modulator.op.feedback, length = carrier.length;
    int32_t* const samples = block.samples.data();
    int last_modulation = channel.modulator.output, feedback = channel.modulator.feedback;
    int last_output = channel.carrier.output;
#pragma GCC unroll 4
    for (int i = 0; i < length; ++i) {
        // This uses the mean from the sample before; the carrier below gets the new one. The mask
        // also brings a negative index back into the wave.
        const int index = modulator.phases[i] + (with_feedback ? feedback >> feedback_shift : 0);
        // Adding attenuations multiplies amplitudes: a wave at 0 and a level of 32, or 6 dB, give
        // 1025 out of 2047.
        const int modulation = amplitude[size_t(modulator_wave[index & WAVE_MASK]) + modulator.levels[i]];
        feedback = (std::exchange(last_modulation, modulation) + modulation) >> 1;
        const int output =
            amplitude[size_t(carrier_wave[(carrier.phases[i] + feedback) & WAVE_MASK]) + carrier.levels[i]];
        samples[i] += (std::exchange(last_output, output) + output) >> 1;
    }
    // Kept for the next block, whose first means need them.
    channel.modulator.output = last_modulation;
    channel.modulator.feedback = feedback;
    channel.carrier.output = last_output;
}

// A channel stands still once its carrier has finished.
void add_channel(const Block& block, int index) {
    Ym2413Channel& channel = block.chip.channels[index];
    // Nothing is lost by stopping here, since a new key press sets envelope and phase to 0.
    if (channel.carrier.stage == Ym2413Stage::FINISHED) return;
    // The carrier goes first because its length limits the modulator's work: what comes after it
    // would be unheard.
    const Track carrier = run_operator(block, index, true, block.samples.size());
    const Track modulator = run_operator(block, index, false, carrier.length);
    if (modulator.op.feedback != 0)
        add_waves<true>(block, channel, modulator, carrier);
    else
        add_waves<false>(block, channel, modulator, carrier);
}

// Attenuations with a sign: white noise, and the two square waves of the metallic sounds.
struct Noise {
    Lane white, square_a, square_b;
};

Noise run_noise(const Block& block) {
    const auto signed_level = [](bool positive, int level) {
        return positive ? level : YM2413_NEGATIVE + level;
    };
    Ym2413& chip = block.chip;
    const uint32_t step_a = ym2413_noise_step(chip, HI_HAT_AND_SNARE, block.scale),
                   step_b = ym2413_noise_step(chip, TOM_AND_CYMBAL, block.scale);
    Noise noise;
    for (size_t i = 0; i < block.samples.size(); ++i) {
        // A shift register: when the lowest bit is 1, the taps are flipped before the shift.
        chip.noise_seed = (chip.noise_seed & 1 ? chip.noise_seed ^ 0x24000 : chip.noise_seed) >> 1;
        noise.white[i] = signed_level(chip.noise_seed & 1, 32);
        // Positive when either bit of the mask is set: for 0x1800, that is the last three quarters
        // of every 0x2000.
        noise.square_a[i] = signed_level((chip.noise_phases[0] += step_a) & 0x1800, 16);
        noise.square_b[i] = signed_level((chip.noise_phases[1] += step_b) & 0x5000, 16);
    }
    return noise;
}

// `sound` gives a sample from the operator's track, the sample's index and the amplitude of an attenuation.
template <class Sound>
void add_drum(const Block& block, int channel, bool carrier, uint32_t mute_bit, Sound sound) {
    // A muted drum isn't run, so its envelope and phase wait until it is heard again.
    if (!block.chip.channels[channel].rhythm || (block.chip.mute_mask & mute_bit)) return;
    const Track track = run_operator(block, channel, carrier, block.samples.size());
    for (int i = 0; i < track.length; ++i)
        block.samples[i] +=
            sound(track, i, [&](int level) { return block.tables.amplitude[track.levels[i] + level]; });
}

void add_rhythm(const Block& block) {
    const Ym2413& chip = block.chip;
    // The bass drum uses both operators, like a melodic channel. Each other drum is a single
    // operator.
    if (chip.channels[BASS_DRUM].rhythm && !(chip.mute_mask & YM2413_MUTE_BASS_DRUM))
        add_channel(block, BASS_DRUM);

    // Runs even when no drum is keyed, so the noise keeps moving between beats.
    const Noise noise = run_noise(block);
    add_drum(block, HI_HAT_AND_SNARE, false, YM2413_MUTE_HI_HAT, [&](const Track&, int i, auto at) {
        return (at(noise.square_a[i]) >> 3) + (at(noise.square_b[i]) >> 3) + (at(noise.white[i]) >> 2);
    });
    add_drum(block, HI_HAT_AND_SNARE, true, YM2413_MUTE_SNARE, [&](const Track& track, int i, auto at) {
        // The operator's wave isn't used, only which half of it the phase is in: that gives a
        // square at full amplitude, averaged with the noise.
        return (at(noise.white[i]) + at(track.phases[i] & YM2413_WAVE_LENGTH / 2 ? 0 : YM2413_NEGATIVE)) >> 1;
    });
    add_drum(block, TOM_AND_CYMBAL, false, YM2413_MUTE_TOM, [&](const Track& track, int i, auto at) {
        return at(wave_of(block, track)[track.phases[i] & WAVE_MASK]);
    });
    add_drum(block, TOM_AND_CYMBAL, true, YM2413_MUTE_CYMBAL, [&](const Track&, int i, auto at) {
        return (at(noise.square_a[i]) + at(noise.square_b[i])) >> 1;
    });
}

void render_at(Ym2413& chip, double native_rate, double rate, std::span<int32_t> samples) {
    // At 50000 Hz for the chip and 40000 Hz for the output, the scale is 1.25, and each step
    // covers a quarter more.
    Block block{.chip = chip, .samples = samples, .scale = native_rate / rate, .vibrato = {}, .tremolo = {}};
    run_lfo(chip.vibrato_phase, lfo_step(VIBRATO_HZ, native_rate, rate), block.tables.vibrato,
            std::span(block.vibrato).first(samples.size()));
    run_lfo(chip.tremolo_phase, lfo_step(TREMOLO_HZ, native_rate, rate), block.tables.tremolo,
            std::span(block.tremolo).first(samples.size()));

    std::ranges::fill(samples, 0);
    if ((chip.mute_mask & YM2413_MUTE_RHYTHM) != YM2413_MUTE_RHYTHM) {
        add_rhythm(block);
        // Doubled before any melodic channel is added, so that only the drums become louder.
        for (int32_t& sample : samples)
            sample *= 2;
    }
    for (int index = 0; index < YM2413_CHANNELS; ++index)
        if (!chip.channels[index].rhythm && !(chip.mute_mask & 1 << index)) add_channel(block, index);
}

// Times are in 1/2^31 of a second.
void render_interpolated(Ym2413& chip, double native_rate, int rate, std::span<int32_t> samples) {
    constexpr int64_t SECOND = 0x80000000;
    const int64_t real_step = SECOND / rate, native_step = int64_t(SECOND / native_rate);
    // The time the new samples must cover, rounded up to whole chip samples. With an output step
    // of 10, a chip step of 8 and 3 in hand, two samples lack 17 and need three, which is just
    // what the loop below takes.
    const int64_t missing = int64_t(samples.size()) * real_step - chip.time;
    std::array<int32_t, MAX_BLOCK> native;
    render_at(chip, native_rate, native_rate,
              std::span(native).first((missing + native_step - 1) / native_step));

    const int32_t* source = native.data();
    for (int32_t& sample : samples) {
        for (; chip.time < real_step; chip.time += native_step)
            chip.previous = std::exchange(chip.next, *source++);
        chip.time -= real_step;
        // The nearer sample weighs more: with a chip step of 8 and the later one 1 ahead, it
        // counts 7/8 and the earlier one 1/8.
        sample = ((native_step - chip.time) * chip.next + chip.time * chip.previous) / native_step;
    }
}

} // namespace

void ym2413_render(Ym2413& chip, const Ym2413Timing& timing, std::span<int32_t> block) {
    const double native_rate = double(timing.clock) / CLOCKS_PER_SAMPLE;
    if (timing.high_quality)
        render_interpolated(chip, native_rate, timing.rate, block);
    else
        render_at(chip, native_rate, timing.rate, block);
}
