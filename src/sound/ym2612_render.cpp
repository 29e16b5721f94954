// The YM2612's synthesis. It goes through a block of samples in stages: each operator's levels, then the
// algorithm that connects the operators, then the mix. So no loop tests for the LFO, an envelope's end or
// interpolation, and all but the algorithm's can be vectorised.
#include "sound/ym2612.h"
#include "sound/ym2612_state.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int BLOCK_LENGTH = 512;
constexpr int OUTPUT_SHIFT = 14;
constexpr int32_t OUTPUT_LIMIT = 0x5FFF;
constexpr int VIBRATO_SHIFT = 9;

// By algorithm, the operators that are heard, with operator 1 in bit 0.
constexpr std::array<unsigned, 8> CARRIERS = {0b1000, 0b1000, 0b1000, 0b1000, 0b1010, 0b1110, 0b1110, 0b1111};
constexpr unsigned FIRST_CHORD = 4; // From this algorithm on, several operators are heard.

// By a channel's tremolo depth, of which 0 is off.
constexpr std::array<int, 4> TREMOLO_SHIFTS = {31, 4, 1, 0};

template <class T>
using Row = std::array<T, BLOCK_LENGTH>;

// A run of synthesised samples, and the output samples that are made of them.
struct Block {
    int length;
    int outputs;

    // While interpolating, an output sample lies `weight` of the way back from sample `source` to the one
    // before it.
    Row<int32_t> source;
    Row<int32_t> weight;

    // While the LFO runs, its waves.
    Row<int16_t> tremolo;
    Row<int16_t> vibrato;

    // The channel that is being rendered.
    std::array<Row<int32_t>, YM2612_OPERATORS> levels;
    Row<int32_t> samples;
    Row<int32_t> interpolated;
} block;

bool interpolating() {
    return ym2612.timing.interp_step < YM2612_INTERP_ONE;
}

// Makes the block as long as `count` output samples need, or as long as it can be.
void plan_block(int count) {
    if (!interpolating()) {
        block.length = block.outputs = std::min(count, BLOCK_LENGTH);
        return;
    }
    const int32_t step = ym2612.timing.interp_step;
    int32_t counter = ym2612.interp_counter;
    int length = 0;
    int outputs = 0;
    for (; outputs < count && length < BLOCK_LENGTH; length++) {
        counter += step;
        if (counter < YM2612_INTERP_ONE) continue;
        counter -= YM2612_INTERP_ONE;
        block.source[outputs] = length;
        block.weight[outputs++] = counter;
    }
    ym2612.interp_counter = counter;
    block.length = length;
    block.outputs = outputs;
}

// The LFO moves once for each output sample, however many samples are synthesised for it.
template <bool interpolate>
void run_lfo() {
    const uint32_t step = ym2612.lfo_step;
    uint32_t counter = ym2612.lfo_counter;
    for (int i = 0, output = 0; i < block.length; i++) {
        const uint32_t position = ((counter + step) >> YM2612_LFO_SHIFT) % YM2612_LFO_LENGTH;
        block.tremolo[i] = ym2612_curves.lfo_env[position];
        block.vibrato[i] = ym2612_curves.lfo_freq[position];
        if (interpolate && (output == block.outputs || block.source[output] != i)) continue;
        counter += step;
        output++;
    }
    ym2612.lfo_counter = counter;
}

void render_levels(Ym2612Channel& channel) {
    for (int op = 0; op < YM2612_OPERATORS; op++) {
        const auto levels = std::span(block.levels[op]).first(block.length);
        channel.slots[op].envelope.render(levels);
        if (!ym2612.lfo_step || !channel.ams || !channel.slots[op].tremolo) continue;

        const int shift = TREMOLO_SHIFTS[channel.ams];
        for (size_t i = 0; i < levels.size(); i++)
            levels[i] += block.tremolo[i] >> shift;
    }
}

// The operators of a channel at sample `i` of the block.
struct Operators {
    size_t i;
    std::array<uint32_t, YM2612_OPERATORS> phases;

    // The output of operator `number`, 1 to 4.
    int32_t operator()(int number, int32_t modulation = 0) const {
        const uint32_t position = (phases[number - 1] + modulation) >> YM2612_PHASE_SHIFT;
        return ym2612_curves
            .tl[ym2612_curves.sin[position % YM2612_SINE_LENGTH] + uint32_t(block.levels[number - 1][i])];
    }
};

// In place of an algorithm, for a channel that is too quiet to hear. Only operator 1's feedback has to go on.
constexpr unsigned INAUDIBLE = 8;

// What the algorithm makes of operator 1's output of the sample before.
template <unsigned algorithm>
int32_t connect(const Operators& op, int32_t op1) {
    switch (algorithm) {
    case 0: return op(4, op(3, op(2, op1)));
    case 1: return op(4, op(3, op1 + op(2)));
    case 2: return op(4, op1 + op(3, op(2)));
    case 3: return op(4, op(2, op1) + op(3));
    case 4: return op(2, op1) + op(4, op(3));
    case 5: return op(2, op1) + op(3, op1) + op(4, op1);
    case 6: return op(2, op1) + op(3) + op(4);
    case 7: return op1 + op(2) + op(3) + op(4);
    default: return 0;
    }
}

// Renders samples in which the vibrato stays at `bend`.
template <unsigned algorithm>
void ym2612_render_channel(Ym2612Channel& channel, size_t first, size_t end, int32_t bend) {
    Operators operators{first, {}};
    std::array<uint32_t, YM2612_OPERATORS> steps;
    for (int op = 0; op < YM2612_OPERATORS; op++) {
        Ym2612Slot& slot = channel.slots[op];
        steps[op] = slot.phase_step + (int32_t(bend * slot.phase_step) >> VIBRATO_SHIFT);
        operators.phases[op] = slot.phase;
        slot.phase += steps[op] * uint32_t(end - first);
    }

    const unsigned feedback_shift = channel.feedback_shift;
    auto [newer, older] = channel.history;
    for (; operators.i < end; operators.i++) {
        const int32_t feedback = (newer + older) >> feedback_shift;
        older = std::exchange(newer, operators(1, feedback));
        int32_t sample = connect<algorithm>(operators, older) >> OUTPUT_SHIFT;
        // One operator alone stays within the limit.
        if (algorithm >= FIRST_CHORD && (sample < -OUTPUT_LIMIT || sample > OUTPUT_LIMIT)) [[unlikely]]
            sample = sample < 0 ? -OUTPUT_LIMIT : OUTPUT_LIMIT;
        block.samples[operators.i] = sample;
        for (int op = 0; op < YM2612_OPERATORS; op++)
            operators.phases[op] += steps[op];
    }
    channel.history = {newer, older};
}

constexpr std::array CHANNEL_RENDERERS = {
    ym2612_render_channel<0>, ym2612_render_channel<1>, ym2612_render_channel<2>,
    ym2612_render_channel<3>, ym2612_render_channel<4>, ym2612_render_channel<5>,
    ym2612_render_channel<6>, ym2612_render_channel<7>, ym2612_render_channel<INAUDIBLE>,
};

bool all_carriers(const Ym2612Channel& channel, bool (Ym2612Envelope::*test)() const) {
    for (int op = 0; op < YM2612_OPERATORS; op++)
        if (CARRIERS[channel.algorithm] >> op & 1 && !(channel.slots[op].envelope.*test)()) return false;
    return true;
}

void render_samples(Ym2612Channel& channel) {
    // Operator 1 is heard a sample late, so what it has said last must be silence too.
    const bool inaudible = all_carriers(channel, &Ym2612Envelope::stays_silent) &&
                           !(CARRIERS[channel.algorithm] & 1 && channel.history[0]);
    const auto render = CHANNEL_RENDERERS[inaudible ? INAUDIBLE : channel.algorithm];
    render_levels(channel);
    if (!ym2612.lfo_step || !channel.fms) return render(channel, 0, block.length, 0);

    const auto bend_at = [fms = channel.fms](int i) { return block.vibrato[i] * fms >> VIBRATO_SHIFT; };
    for (int first = 0, end = 0; first < block.length; first = end) {
        const int32_t bend = bend_at(first);
        while (end < block.length && bend_at(end) == bend)
            end++;
        render(channel, first, end, bend);
    }
}

const Row<int32_t>& interpolate(Ym2612Channel& channel) {
    for (int i = 0; i < block.outputs; i++) {
        const int32_t source = block.source[i];
        const int32_t weight = block.weight[i];
        const int32_t before = source ? block.samples[source - 1] : channel.previous;
        block.interpolated[i] =
            (weight * before + (YM2612_INTERP_ONE - 1 - weight) * block.samples[source]) >>
            YM2612_INTERP_SHIFT;
    }
    channel.previous = block.samples[block.length - 1];
    return block.interpolated;
}

void mix(Ym2612Channel& channel, SoundBuffers buffers) {
    const Row<int32_t>& samples = interpolating() ? interpolate(channel) : block.samples;
    const int outputs = block.outputs;
    const int32_t pan_left = channel.pan_left;
    const int32_t pan_right = channel.pan_right;
    for (int i = 0; i < outputs; i++) {
        const int32_t sample = samples[i];
        buffers.left[i] += sample & pan_left;
        buffers.right[i] += sample & pan_right;
    }
}

} // namespace

void ym2612_update(SoundBuffers buffers, int count) {
    ym2612_update_frequencies();

    // A channel whose carriers have all finished stands still until its next note.
    std::array<Ym2612Channel*, YM2612_CHANNELS> playing;
    size_t playing_count = 0;
    for (Ym2612Channel& channel : std::span(ym2612.channels).first(YM2612_CHANNELS - ym2612.dac))
        if (!all_carriers(channel, &Ym2612Envelope::finished)) playing[playing_count++] = &channel;

    // The interpolator moves only with a channel, whereas the LFO runs on through a silence.
    if (playing_count == 0) {
        ym2612.lfo_counter += count * ym2612.lfo_step;
        return;
    }

    for (int done = 0; done < count; done += block.outputs) {
        plan_block(count - done);
        if (ym2612.lfo_step) interpolating() ? run_lfo<true>() : run_lfo<false>();
        for (Ym2612Channel* channel : std::span(playing).first(playing_count)) {
            render_samples(*channel);
            mix(*channel, {buffers.left + done, buffers.right + done});
        }
    }
}
