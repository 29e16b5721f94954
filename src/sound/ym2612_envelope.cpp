// The YM2612's envelopes. Within a phase the counter moves in a straight line, so they are rendered in runs
// that end where the phase does.
#include "sound/ym2612_envelope.h"

#include "base/bits.h"
#include "sound/ym2612.h"

#include <algorithm>

namespace {

// Bits of the SSG-EG value. INVERT doubles as running state: end_phase flips it in ssg_eg itself
// when ALTERNATE is set.
constexpr uint8_t SSG_HOLD = 1;
constexpr uint8_t SSG_ALTERNATE = 2;
constexpr uint8_t SSG_INVERT = 4;
constexpr uint8_t SSG_ENABLE = 8;

constexpr int32_t LAST_LEVEL = YM2612_ENV_LEVELS - 1;
constexpr int32_t LEVELS_PER_3_DB = 128;

uint8_t ssg_shape(const Ym2612Envelope& envelope) {
    return ym2612_ssgeg_enabled ? envelope.ssg_eg : 0;
}

int32_t attack_level(int32_t counter) {
    return ym2612_curves.attack[counter >> YM2612_ENV_SHIFT];
}

int32_t decay_level(int32_t counter) {
    return (counter >> YM2612_ENV_SHIFT) - YM2612_ENV_LEVELS;
}

// The clamp matters because a counter at its end can give a level past the last one, and key_on
// uses the result as a table index.
int32_t current_level(const Ym2612Envelope& envelope) {
    if (envelope.phase == YM2612_ATTACK) return attack_level(envelope.counter);
    return std::min(decay_level(envelope.counter), LAST_LEVEL);
}

int32_t current_step(const Ym2612Envelope& envelope) {
    const int rate = envelope.rates[envelope.phase];
    const auto& steps = envelope.phase == YM2612_ATTACK ? ym2612_rates.attack : ym2612_rates.decay;
    // A rate of 0 must be caught before key_scale is added, or a high note would set a halted
    // envelope moving.
    return rate ? steps[rate + envelope.key_scale] : 0;
}

void enter(Ym2612Envelope& envelope, Ym2612EnvelopePhase phase, int32_t counter, int32_t phase_end) {
    envelope.phase = phase;
    envelope.counter = counter;
    envelope.phase_end = phase_end;
}

void end_phase(Ym2612Envelope& envelope) {
    if (envelope.phase == YM2612_ATTACK)
        return enter(envelope, YM2612_DECAY, YM2612_ENV_DECAY, envelope.sustain_level);
    if (envelope.phase == YM2612_DECAY)
        return enter(envelope, YM2612_SUSTAIN, envelope.sustain_level, YM2612_ENV_END);

    // The counter may have overshot, and finished() tests for exactly this value.
    envelope.counter = YM2612_ENV_END;
    const uint8_t shape = ssg_shape(envelope);
    if (envelope.phase == YM2612_RELEASE || !(shape & SSG_ENABLE)) return;
    // Without HOLD the shape repeats from a new attack; with it the counter rests at the end.
    // ALTERNATE turns the shape over in both cases, so 10 repeats and flips, 9 just rests, and 11
    // rests flipped.
    if (!(shape & SSG_HOLD)) enter(envelope, YM2612_ATTACK, 0, YM2612_ENV_DECAY);
    if (shape & SSG_ALTERNATE) envelope.ssg_eg ^= SSG_INVERT;
}

// How many of `count` samples the phase still lasts. Even one that is over on arrival lasts for a sample.
size_t run_length(int32_t distance, int32_t step, size_t count) {
    if (distance <= 0) return 1;
    // A step of 0 always leaves here, so the division below never sees it. The product is 64-bit
    // because a long run could overflow 32 bits.
    if (int64_t(count) * step < distance) return count;
    // Rounds up to the sample that reaches the end: a distance of 10 at step 3 takes (10 + 2) / 3
    // = 4 samples. This cannot exceed `count`, as the test above has failed.
    return (distance + step - 1) / step;
}

template <int32_t (*level_at)(int32_t counter)>
void fill_slope(Ym2612Envelope& envelope, int32_t step, std::span<int32_t> levels) {
    // Total level and counter are held in locals, since writes through `levels` could otherwise
    // alias the envelope's int32_t fields.
    const int32_t total_level = envelope.total_level;
    int32_t counter = envelope.counter;
    for (int32_t& level : levels) {
        level = level_at(counter) + total_level;
        counter += step;
    }
    envelope.counter = counter;
}

// Renders up to the end of the phase or of `levels`, and returns how many samples that was.
size_t render_run(Ym2612Envelope& envelope, std::span<int32_t> levels) {
    // Read before the run, because end_phase may flip the bit and these samples still belong to
    // the old shape.
    const bool inverted = ssg_shape(envelope) & SSG_INVERT;
    if (envelope.finished()) {
        std::ranges::fill(levels, LAST_LEVEL + envelope.total_level);
    } else {
        const int32_t step = current_step(envelope);
        levels = levels.first(run_length(envelope.phase_end - envelope.counter, step, levels.size()));
        if (envelope.phase == YM2612_ATTACK)
            fill_slope<attack_level>(envelope, step, levels);
        else
            fill_slope<decay_level>(envelope, step, levels);
        if (envelope.counter >= envelope.phase_end) end_phase(envelope);
    }

    if (inverted)
        for (int32_t& level : levels)
            level = std::max(LAST_LEVEL - level, 0);
    return levels.size();
}

// Ends because each run consumes at least one sample.
[[gnu::noinline]] void render_runs(Ym2612Envelope& envelope, std::span<int32_t> levels) {
    while (!levels.empty())
        levels = levels.subspan(render_run(envelope, levels));
}

} // namespace

void Ym2612Envelope::set_sustain_level(unsigned value) {
    // 15 jumps to the last level instead of following the 128-level spacing: 3 gives 384, but 15
    // does not give 1920.
    const int32_t level = value == 15 ? LAST_LEVEL : value * LEVELS_PER_3_DB;
    sustain_level = YM2612_ENV_DECAY + (level << YM2612_ENV_SHIFT);
}

void Ym2612Envelope::set_ssg_eg(unsigned value) {
    // Without the enable bit the whole value is dropped, so a nonzero ssg_eg means an active
    // shape: 5 is stored as 0, 13 as 13. render relies on this.
    ssg_eg = uint8_t(value & SSG_ENABLE ? value : 0);
}

bool Ym2612Envelope::stays_silent() const {
    // A repeating or inverted shape can grow loud again without a key-on.
    if (ssg_shape(*this)) return false;
    // The end of a decay jumps to the sustain level, which may have been raised meanwhile.
    const bool only_fades = phase == YM2612_SUSTAIN || phase == YM2612_RELEASE;
    // In attack and decay the total level alone must reach silence, as the envelope's own level
    // counts for nothing there.
    return total_level + (only_fades ? current_level(*this) : 0) >= YM2612_SILENT_LEVEL;
}

bool Ym2612Envelope::key_on() {
    if (phase != YM2612_RELEASE) return false;
    // Finds the attack position that matches the present level, so a retriggered note does not
    // jump.
    const int32_t position = attack_from_level ? ym2612_curves.decay_to_attack[current_level(*this)] : 0;
    enter(*this, YM2612_ATTACK, position << YM2612_ENV_SHIFT, YM2612_ENV_DECAY);
    attack_from_level = true;
    return true;
}

void Ym2612Envelope::key_off() {
    // The attack counter runs along another curve, so it is converted to the fading counter of
    // equal level before the release begins.
    if (phase == YM2612_ATTACK) counter = YM2612_ENV_DECAY + (attack_level(counter) << YM2612_ENV_SHIFT);
    enter(*this, YM2612_RELEASE, counter, YM2612_ENV_END);
}

bool Ym2612Envelope::inverted() const {
    return ssg_eg & SSG_INVERT;
}

void Ym2612Envelope::resume(Ym2612EnvelopePhase at, int32_t position, bool upside_down) {
    // Attack stops one short of its end because the counter indexes the attack curve. Decay takes
    // its end from sustain_level, which is why the registers must be restored first.
    if (at == YM2612_ATTACK)
        enter(*this, at, std::clamp(position, 0, YM2612_ENV_DECAY - 1), YM2612_ENV_DECAY);
    else
        enter(*this, at, std::clamp(position, YM2612_ENV_DECAY, YM2612_ENV_END),
              at == YM2612_DECAY ? sustain_level : YM2612_ENV_END);
    if (ssg_eg & SSG_ENABLE) set_bits(ssg_eg, SSG_INVERT, upside_down);
}

// Between two register writes there may be only a few samples, and nearly always the level just fades on.
void Ym2612Envelope::render(std::span<int32_t> levels) {
    if (phase == YM2612_ATTACK || ssg_eg || finished()) return render_runs(*this, levels);
    const int32_t step = current_step(*this);
    // The quick path never calls end_phase, so it is taken only when the counter stays short of
    // the phase's end after the last sample; reaching it exactly goes the long way.
    if (counter + std::ssize(levels) * step >= phase_end) return render_runs(*this, levels);
    fill_slope<decay_level>(*this, step, levels);
}
