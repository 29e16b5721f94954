// The Genesis's PSG: its write protocol, and the square, sine and noise generators.
#include "sound/psg.h"

#include "base/bits.h"
#include "sound/gym.h"
#include "sound/line_cursor.h"
#include "sound/qdl.h"

#include <cmath>
#include <numbers>

// Turns the bytes written to the PSG into eight register values and renders the four channels from
// them. Everything works on the shared `psg` state: psg_write first has psg_update_to_line render
// up to the current line with the old registers, then changes one. The renderers add to the
// buffers rather than overwrite them, and keep their counters between calls, so a wave runs on
// across any split of the frame. psg_init must come first, since the renderers depend on its
// tables.
int psg_enabled = 1;
int psg_improved = 0;

namespace {

constexpr unsigned TONE_CHANNELS = 3;
constexpr unsigned NOISE_CHANNEL = 3;
constexpr unsigned NOISE_REGISTER = 6;
constexpr unsigned SILENT = 15;

// A byte with this bit selects a register and sets its low four bits; one without sets a tone's upper six.
constexpr uint8_t LATCH = 0x80;

// The noise control register.
constexpr uint32_t NOISE_RATE = 3;
constexpr uint32_t NOISE_RATE_OF_TONE_2 = 3;
constexpr uint32_t NOISE_WHITE = 4;

constexpr uint32_t NOISE_SEED = 0x4000;
constexpr uint32_t WHITE_FEEDBACK = 0x12000;
constexpr uint32_t PERIODIC_FEEDBACK = 0x8000;

// A counter has 16 bits of fraction. A tone is the bit above them, so its period is twice this.
constexpr uint32_t COUNTER_ONE = 0x10000;
constexpr uint32_t TONE_PERIOD = 2 * COUNTER_ONE;
constexpr uint32_t SINE_LENGTH = 512;

// Starts at 6826 and falls by 2 dB an entry, to 5422 and so on. The loop stops before entry 15,
// which stays 0. Four channels at full level add up to 27304, still within 16 bits.
constexpr std::array<int32_t, 16> VOLUME_TABLE = [] {
    constexpr double MINUS_2_DB = 0.7943282345944098;
    std::array<int32_t, 16> table{};
    double level = 20479.0 / 3;
    for (unsigned i = 0; i < SILENT; i++, level *= MINUS_2_DB)
        table[i] = int32_t(level);
    return table;
}();

struct PsgState {
    std::array<uint32_t, 1024> step_table; // A counter's step per sample, by tone value.
    std::array<uint32_t, 3> noise_steps;
    std::array<std::array<int16_t, SINE_LENGTH>, 16> sine_table; // By attenuation.

    unsigned latched_register;
    PsgRegisters registers;
    std::array<uint32_t, 4> counters;
    uint32_t noise_shift;
} psg;

uint32_t attenuation(unsigned channel) {
    return psg.registers[2 * channel + 1];
}

// In noise mode 3 the noise follows tone 2. Its shift register moves once per COUNTER_ONE while a
// tone's wave takes two of them, so half the step gives one shift per full wave of tone 2.
uint32_t step_of(unsigned channel) {
    if (channel != NOISE_CHANNEL) return psg.step_table[psg.registers[2 * channel]];
    const uint32_t rate = psg.registers[NOISE_REGISTER] & NOISE_RATE;
    return rate == NOISE_RATE_OF_TONE_2 ? step_of(2) / 2 : psg.noise_steps[rate];
}

template <class Generator>
void add_samples(SoundBuffers buffers, int count, Generator next_sample) {
    for (int i = 0; i < count; i++) {
        const int32_t sample = next_sample();
        buffers.left[i] += sample;
        buffers.right[i] += sample;
    }
}

void render_square(unsigned channel, SoundBuffers buffers, int count) {
    const int32_t volume = VOLUME_TABLE[attenuation(channel)];
    const uint32_t step = step_of(channel);
    // A tone beyond the output's reach is a steady level, which games modulate to play samples.
    if (step >= COUNTER_ONE) return add_samples(buffers, count, [=] { return volume; });

    // The counter may wrap at 32 bits without a click, as 2^32 is a multiple of TONE_PERIOD.
    uint32_t counter = psg.counters[channel];
    add_samples(buffers, count, [&] { return (counter += step) & COUNTER_ONE ? volume : 0; });
    psg.counters[channel] = counter;
}

void render_sine(unsigned channel, SoundBuffers buffers, int count) {
    const auto& wave = psg.sine_table[attenuation(channel)];
    const uint32_t step = step_of(channel);
    uint32_t counter = psg.counters[channel];
    add_samples(buffers, count, [&] {
        counter = (counter + step) % TONE_PERIOD;
        // Each of the 512 entries covers 256 counter units, and the modulo above keeps the index
        // below 512.
        return wave[counter / (TONE_PERIOD / SINE_LENGTH)];
    });
    psg.counters[channel] = counter;
}

void render_noise(SoundBuffers buffers, int count) {
    const int32_t volume = VOLUME_TABLE[attenuation(NOISE_CHANNEL)];
    const uint32_t step = step_of(NOISE_CHANNEL);
    const uint32_t feedback =
        psg.registers[NOISE_REGISTER] & NOISE_WHITE ? WHITE_FEEDBACK : PERIODIC_FEEDBACK;
    uint32_t counter = psg.counters[NOISE_CHANNEL];
    uint32_t shift = psg.noise_shift;
    add_samples(buffers, count, [&] {
        const bool high = shift & 1;
        counter += step;
        if (counter & COUNTER_ONE) {
            counter %= COUNTER_ONE;
            // The bit that falls out decides whether the feedback is mixed in. With periodic
            // feedback the seed 0x4000 reaches 1 after 14 shifts, and the 15th gives (1 ^ 0x8000)
            // >> 1 = 0x4000 again. The register never becomes 0, which would silence the noise for
            // good.
            shift = (high ? shift ^ feedback : shift) >> 1;
        }
        return high ? volume : 0;
    });
    psg.counters[NOISE_CHANNEL] = counter;
    psg.noise_shift = shift;
}

void render(void (*render_tone)(unsigned, SoundBuffers, int), SoundBuffers buffers, int count) {
    for (unsigned channel = 0; channel < psg.counters.size(); channel++) {
        // A silent channel adds nothing, but its counter moves on so that a tone returns in the
        // phase it would have had. The noise's shift register stands still meanwhile.
        if (attenuation(channel) == SILENT)
            psg.counters[channel] += count * step_of(channel);
        else if (channel < TONE_CHANNELS)
            render_tone(channel, buffers, count);
        else
            render_noise(buffers, count);
    }
}

void build_tables(int clock, int rate) {
    const auto step_for = [=](unsigned divider) {
        // Example: tone 254 at 3579545 Hz and a rate of 44100 gives a step of 1308, and 1308 *
        // 44100 / TONE_PERIOD is about 440 Hz.
        return uint32_t(double(clock) / divider / rate * COUNTER_ONE);
    };
    for (unsigned tone = 1; tone < psg.step_table.size(); tone++)
        psg.step_table[tone] = step_for(16 * tone);
    // Tone 0 would divide by zero, so it sounds like tone 1.
    psg.step_table[0] = psg.step_table[1];
    for (unsigned i = 0; i < psg.noise_steps.size(); i++)
        psg.noise_steps[i] = step_for(512 << i);

    for (unsigned i = 0; i < SINE_LENGTH; i++) {
        const double sine = std::sin(2 * std::numbers::pi * i / SINE_LENGTH);
        for (unsigned level = 0; level < VOLUME_TABLE.size(); level++)
            psg.sine_table[level][i] = int16_t(sine * VOLUME_TABLE[level]);
    }
}

} // namespace

// The tables come before the registers, because restoring those goes through psg_write, which may
// render.
void psg_init(int clock, int rate) {
    build_tables(clock, rate);
    psg.counters = {};
    psg_restore_registers({0, SILENT, 0, SILENT, 0, SILENT, 0, SILENT});
}

void psg_write(uint8_t value) {
    if (gym_dumping) gym_write_record(GYM_PSG, value);
    if (qdl_logging) qdl_log_event(QDL_EVENT_PSG, value);

    const bool latch = value & LATCH;
    if (latch) psg.latched_register = bit_field(value, 4, 3);
    // Even registers are tones, except for 6, the noise control. A byte without the latch bit has
    // no effect on the others, though the logs above have already taken it.
    const bool tone = psg.latched_register % 2 == 0 && psg.latched_register != NOISE_REGISTER;
    if (!latch && !tone) return;

    // The samples up to this line must be rendered before the register changes, as the renderers
    // read it once for their whole span.
    psg_update_to_line();
    uint32_t& contents = psg.registers[psg.latched_register];
    // Example: 0x8E selects tone 0 and sets its low bits to 14, then 0x0F sets the upper six to
    // 15, which makes 0xFE, or 254. Volumes and the noise control never get upper bits, so an
    // attenuation stays within 0 to 15.
    contents = latch ? (contents & 0x3F0) | (value & 0x0F) : (contents & 0x0F) | (value & 0x3F) << 4;
    if (psg.latched_register == NOISE_REGISTER) psg.noise_shift = NOISE_SEED;
}

void psg_update(SoundBuffers buffers, int count) {
    render(render_square, buffers, count);
}

void psg_update_improved(SoundBuffers buffers, int count) {
    render(render_sine, buffers, count);
}

void psg_update_to_line() {
    if (psg_enabled) psg_out.catch_up(psg_improved ? psg_update_improved : psg_update);
}

PsgRegisters psg_save_registers() {
    return psg.registers;
}

// Each register takes a latch byte and a data byte. The second matters to tones only and is
// ignored for the rest. A running log records these writes too, and the noise starts again from
// its seed.
void psg_restore_registers(const PsgRegisters& registers) {
    for (unsigned i = 0; i < registers.size(); i++) {
        psg_write(uint8_t(LATCH | i << 4 | bit_field(registers[i], 0, 4)));
        psg_write(uint8_t(bit_field(registers[i], 4, 6)));
    }
}
