// The Master System's sound generator.
#include "sms/psg.h"

#include "base/bits.h"

#include <algorithm>

// Turns register writes into samples of three square-wave tones and a noise channel. Writes change
// only the registers and the noise state; rendering works out each channel's period and volume
// from them, so a change is heard from the next render on. A counter per channel holds the time to
// its next edge, with 0x10000 to a sample, and carries over between renders. The step depends on
// the sample rate, so sms_psg_init or sms_psg_resume must set it before anything is rendered.
SmsPsgState sms_psg;

namespace {

constexpr int32_t ONE_SAMPLE = 0x10000;
constexpr int MAX_PERIOD = 0x3FF;

constexpr int NOISE = 3;
constexpr int NOISE_CONTROL = 2 * NOISE;
constexpr int NOISE_RATE = 0x03; // Its highest value follows the third tone.
constexpr int NOISE_WHITE = 0x04;
constexpr int32_t NOISE_SEED = 0xF35;
constexpr int32_t WHITE_FEEDBACK = 0x12000;
constexpr int32_t PERIODIC_FEEDBACK = 0x8000;

constexpr uint8_t LATCH_BYTE = 0x80;

using Sums = std::array<uint32_t, SOUND_MAX_FRAME_SAMPLES>;

// Until its control is first written the noise has no feedback and the shortest period: it only clicks.
bool noise_is_set_up() {
    return sms_psg.noise_feedback != 0;
}

int32_t selected_feedback() {
    return sms_psg.registers[NOISE_CONTROL] & NOISE_WHITE ? WHITE_FEEDBACK : PERIODIC_FEEDBACK;
}

void restart_noise() {
    sms_psg.noise_shift = NOISE_SEED;
    sms_psg.outputs[NOISE] = 1;
}

int32_t shift_noise() {
    // In periodic mode a set bit that drops out comes back as bit 14, so the pattern repeats after
    // 15 shifts.
    if (sms_psg.noise_shift & 1) sms_psg.noise_shift ^= sms_psg.noise_feedback;
    sms_psg.noise_shift >>= 1;
    return sms_psg.noise_shift & 1;
}

// Sets each level to the channel's volume times the time that it is high during that sample.
void render_channel(int channel, std::span<uint32_t> levels) {
    const int32_t period = sms_psg_period(channel);
    const uint32_t volume = sms_psg_volume(channel);
    int32_t counter = sms_psg.counters[channel], output = sms_psg.outputs[channel];

    // A silent channel stands still, which saves it the work.
    const int32_t length = levels.size() * ONE_SAMPLE;
    // The loop takes the same length off again, so the counter ends where it began and no edge
    // falls within the buffer.
    if (volume == 0 && counter <= length) counter += length;

    for (uint32_t& level : levels) {
        counter -= ONE_SAMPLE;
        int32_t high = output * ONE_SAMPLE;
        // With output 1 and 0x4000 left, the counter falls to -0xC000. The edge then takes 0xC000
        // off the full 0x10000, which leaves the sample high for its first quarter.
        for (; counter <= 0; counter += period) {
            const int32_t next = channel == NOISE ? shift_noise() : output ^ 1;
            high += (output - next) * counter; // The edge lies -counter before the sample's end.
            output = next;
        }
        level = volume * high;
    }
    sms_psg.counters[channel] = counter;
    sms_psg.outputs[channel] = output;
}

void add_side(int32_t* samples, int count, const std::array<Sums, SMS_PSG_CHANNELS>& levels,
              uint8_t channels) {
    for (int i = 0; i < count; ++i) {
        uint32_t sum = 0;
        for (int channel = 0; channel < SMS_PSG_CHANNELS; ++channel)
            sum += levels[channel][i] & -uint32_t(bit(channels, channel));
        // The shift removes the fraction bits of the time. Only this chip's own share is limited,
        // not its sum with what the buffer already holds.
        samples[i] += std::min<int32_t>(sum >> 16, INT16_MAX);
    }
}

} // namespace

void sms_psg_init(int rate) {
    sms_psg = {.registers = {0, 15, 0, 15, 0, 15, 0, 15}};
    restart_noise();
    sms_psg_resume(rate);
    sms_psg.counters.fill(sms_psg.step);
}

void sms_psg_resume(int rate) {
    sms_psg.rate = rate;
    // Sixteen clocks of the chip, measured in samples with 16 bits of fraction.
    sms_psg.step = (int64_t(rate) << 20) / SMS_SOUND_CLOCK;
    sms_psg.latched &= 7;
    sms_psg.noise_shift &= 0x1FFFF;
    if (noise_is_set_up()) sms_psg.noise_feedback = selected_feedback();
    for (int channel = 0; channel < SMS_PSG_CHANNELS; ++channel) {
        sms_psg.registers[2 * channel] &= MAX_PERIOD;
        sms_psg.registers[2 * channel + 1] &= 0x0F;
        // The noise can run at twice the third tone's period, so twice the longest tone period is
        // the most that a counter may have left.
        sms_psg.counters[channel] = std::clamp(sms_psg.counters[channel], 1, 2 * MAX_PERIOD * sms_psg.step);
        sms_psg.outputs[channel] &= 1;
    }
}

void sms_psg_write(uint8_t value) {
    // A byte with the top bit clear goes to the register chosen last: 0x8E and then 0x0F make the
    // first tone's period 0xFE. For volumes and the noise control such a byte is ignored.
    if (value & LATCH_BYTE) sms_psg.latched = bit_field(value, 4, 3);
    int32_t& target = sms_psg.registers[sms_psg.latched];
    if (value & LATCH_BYTE) {
        target = (target & ~0x0F) | (value & 0x0F);
        if (sms_psg.latched == NOISE_CONTROL) {
            sms_psg.noise_feedback = selected_feedback();
            restart_noise();
        }
    } else if (sms_psg.latched % 2 == 0 && sms_psg.latched != NOISE_CONTROL) {
        target = (value & 0x3F) << 4 | (target & 0x0F);
    }
}

int32_t sms_psg_period(int channel) {
    if (channel != NOISE) return std::max(sms_psg.registers[2 * channel], 1) * sms_psg.step;
    if (!noise_is_set_up()) return sms_psg.step;
    const int rate = sms_psg.registers[NOISE_CONTROL] & NOISE_RATE;
    // Rates 0 to 2 give 32, 64 and 128 steps for each shift.
    return rate == NOISE_RATE ? 2 * sms_psg_period(2) : sms_psg.step << (rate + 5);
}

int32_t sms_psg_volume(int channel) {
    return SMS_PSG_VOLUMES[sms_psg.registers[2 * channel + 1]];
}

void sms_psg_render(SoundBuffers buffers, int count, uint8_t mask) {
    std::array<Sums, SMS_PSG_CHANNELS> levels;
    for (int channel = 0; channel < SMS_PSG_CHANNELS; ++channel)
        render_channel(channel, std::span(levels[channel]).first(count));
    // The mask's high half chooses the channels of the left side, its low half those of the right.
    add_side(buffers.left, count, levels, mask >> 4);
    add_side(buffers.right, count, levels, mask);
}
