// The PCM chip's registers and its channels, which step through wave RAM at the output's rate.
#include "segacd/pcm.h"

#include "base/bits.h"

// Mixes eight sample channels from wave RAM into the output buffers. Register writes go to the
// channel that the control register last selected, and each write derives that channel's
// multipliers and step again, so that mixing needs only integers. Positions are fixed-point
// numbers, and steps are scaled from the chip's rate to the output's. Until pcm_set_rate gets a
// rate other than zero, the scaled steps stay at zero and no channel advances.
std::array<uint8_t, PCM_WAVE_RAM_SIZE> pcm_wave_ram;

namespace {

enum Register { ENVELOPE, PAN, STEP_LOW, STEP_HIGH, LOOP_LOW, LOOP_HIGH, START, CONTROL, CHANNELS_OFF };

constexpr uint8_t CONTROL_ON = 0x80;
constexpr uint8_t CONTROL_SELECTS_CHANNEL = 0x40; // Else the low bits select the wave bank.

constexpr int CHANNEL_COUNT = 8;
constexpr double CHIP_RATE = 32563.2;
constexpr uint32_t WINDOW_SIZE = 0x1000;
constexpr uint32_t START_UNIT = 0x100;
constexpr uint8_t LOOP_MARKER = 0xFF;
constexpr uint8_t SAMPLE_NEGATIVE = 0x80;

// Addresses and steps have this many bits of fraction.
constexpr unsigned FRACTION_BITS = 11;
constexpr uint32_t ADDRESS_MASK = (PCM_WAVE_RAM_SIZE << FRACTION_BITS) - 1;

// start and address carry the fraction bits, loop is a plain index into wave RAM, and step counts
// 2048ths of a byte for each sample at the chip's own rate.
struct PcmChannel {
    uint8_t envelope = 0;
    uint8_t pan = 0;
    uint16_t step = 0;
    uint16_t loop = 0;
    uint32_t start = 0;
    uint32_t address = 0;
    bool enabled = false;

    // These follow from the registers.
    int left_multiplier = 0;
    int right_multiplier = 0;
    uint32_t scaled_step = 0; // For one sample of the output.
};

struct PcmState {
    float rate_factor = 0;
    bool on = false;
    uint32_t selected_channel = 0;
    uint32_t wave_bank = 0;
    std::array<PcmChannel, CHANNEL_COUNT> channels;
} pcm_state;

// Must follow a change of pan, envelope, step or rate. The low half of pan is the left side: pan
// 0x0F and envelope 255 give 15 * 255 >> 5 = 119 on the left and 0 on the right. At 44100 Hz a
// step of 2048 becomes 1512.
void derive(PcmChannel& channel) {
    channel.left_multiplier = (channel.pan & 0x0F) * channel.envelope >> 5;
    channel.right_multiplier = (channel.pan >> 4) * channel.envelope >> 5;
    channel.scaled_step = uint32_t(channel.step * double(pcm_state.rate_factor));
}

// 0x83 turns the chip on and puts the bank at 0x3000, as the remainder drops the on bit. 0xC3
// selects channel 3 and leaves the bank alone.
void write_control(uint8_t value) {
    pcm_state.on = value & CONTROL_ON;
    if (value & CONTROL_SELECTS_CHANNEL)
        pcm_state.selected_channel = value % CHANNEL_COUNT;
    else
        pcm_state.wave_bank = value * WINDOW_SIZE % PCM_WAVE_RAM_SIZE;
}

void switch_channels(uint8_t off_bits) {
    for (int n = 0; n < CHANNEL_COUNT; n++) {
        PcmChannel& channel = pcm_state.channels[n];
        // A channel that was off goes to its start, even if it stays off. One that is playing
        // keeps its place, so a restart takes two writes: off, then on.
        if (!channel.enabled) channel.address = channel.start;
        channel.enabled = !bit(off_bits, n);
    }
}

uint8_t sample_at(uint32_t address) {
    return pcm_wave_ram[address >> FRACTION_BITS];
}

// However long a step is, it cannot jump over a loop marker.
bool passes_marker(uint32_t from, uint32_t to) {
    // Both ends are left out, since play tests the byte that it lands on.
    for (uint32_t index = (from >> FRACTION_BITS) + 1; index < to >> FRACTION_BITS; index++)
        if (pcm_wave_ram[index] == LOOP_MARKER) return true;
    return false;
}

void play(PcmChannel& channel, SoundBuffers out, int count) {
    const uint32_t loop = channel.loop << FRACTION_BITS;
    const int left = channel.left_multiplier, right = channel.right_multiplier;
    uint32_t address = channel.address;
    for (int i = 0; i < count; i++) {
        if (sample_at(address) == LOOP_MARKER) address = loop;
        const uint8_t sample = sample_at(address);
        // The loop address holds a marker too, so the channel adds nothing more in this call.
        if (sample == LOOP_MARKER) break;

        // 0x85 becomes 128 - 133 = -5.
        const int level = sample & SAMPLE_NEGATIVE ? SAMPLE_NEGATIVE - sample : sample;
        out.left[i] += level * left;
        out.right[i] += level * right;
        const uint32_t next = (address + channel.scaled_step) & ADDRESS_MASK;
        address = passes_marker(address, next) ? loop : next;
    }
    channel.address = sample_at(address) == LOOP_MARKER ? loop : address;
}

} // namespace

uint32_t pcm_wave_bank() {
    return pcm_state.wave_bank;
}

uint8_t& pcm_wave_window(uint32_t index) {
    return pcm_wave_ram[pcm_state.wave_bank + index % WINDOW_SIZE];
}

// A new game finds the chip as at power-on; a reset keeps the bank and the channel that a program chose.
void pcm_init(int rate) {
    pcm_state = {};
    pcm_reset();
    pcm_set_rate(rate);
}

void pcm_reset() {
    pcm_wave_ram.fill(0);
    pcm_state.on = false;
    pcm_state.channels = {};
}

void pcm_set_rate(int rate) {
    if (rate == 0) return;
    pcm_state.rate_factor = float(CHIP_RATE / rate);
    for (PcmChannel& channel : pcm_state.channels)
        derive(channel);
}

void pcm_write_reg(uint32_t number, uint8_t value) {
    PcmChannel& channel = pcm_state.channels[pcm_state.selected_channel];
    switch (number) {
    case ENVELOPE: channel.envelope = value; break;
    case PAN: channel.pan = value; break;
    case STEP_LOW: channel.step = make_word(high_byte(channel.step), value); break;
    case STEP_HIGH: channel.step = make_word(value, low_byte(channel.step)); break;
    case LOOP_LOW: channel.loop = make_word(high_byte(channel.loop), value); break;
    case LOOP_HIGH: channel.loop = make_word(value, low_byte(channel.loop)); break;
    case START: channel.start = value * START_UNIT << FRACTION_BITS; break;
    case CONTROL: write_control(value); break;
    case CHANNELS_OFF: switch_channels(value); break;
    }
    derive(channel);
}

uint8_t pcm_read_position(uint32_t index) {
    // Index 5 is the high byte of channel 2.
    const auto position = uint16_t(pcm_state.channels[index / 2 % CHANNEL_COUNT].address >> FRACTION_BITS);
    return index % 2 ? high_byte(position) : low_byte(position);
}

void pcm_update(SoundBuffers out, int count) {
    if (!pcm_state.on) return;
    for (PcmChannel& channel : pcm_state.channels)
        if (channel.enabled) play(channel, out, count);
}
