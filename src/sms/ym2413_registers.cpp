// The YM2413's registers: keys and the rhythm mode, which act when they are written, and the instruments,
// pitches and volumes, which the renderer looks up.
#include "sms/ym2413_registers.h"

#include "base/bits.h"
#include "sms/ym2413_tables.h"

#include <algorithm>
#include <cmath>

namespace {

// The last three are the first of nine.
constexpr int REG_RHYTHM = 0x0E;
constexpr int REG_F_NUMBER = 0x10;
constexpr int REG_CONTROL = 0x20; // 00SKBBBF: sustain, key, block and bit 8 of the F-number.
constexpr int REG_VOICE = 0x30;   // The instrument and the volume.

constexpr uint8_t RHYTHM_MODE = 0x20;
constexpr uint8_t CONTROL_SUSTAIN = 0x20;
constexpr uint8_t CONTROL_KEY = 0x10;

// The bit of the rhythm register that keys each modulator and carrier from channel 6 on: the bass drum,
// the hi-hat and the snare, the tom and the cymbal.
constexpr uint8_t RHYTHM_KEYS[3][2] = {{0x10, 0x10}, {0x01, 0x08}, {0x04, 0x02}};

constexpr int FIRST_RHYTHM_INSTRUMENT = 16;

// From instrument 1 on. Instrument 0 lies in the first eight registers.
constexpr uint8_t DEFAULT_PATCHES[][8] = {
    {0x61, 0x61, 0x1E, 0x17, 0xF0, 0x7F, 0x07, 0x17}, // Violin
    {0x13, 0x41, 0x0F, 0x0D, 0xCE, 0xF5, 0x43, 0x23}, // Guitar
    {0x03, 0x01, 0x9A, 0x04, 0xF3, 0xF4, 0x13, 0x23}, // Piano
    {0x21, 0x61, 0x1D, 0x07, 0xFA, 0x64, 0x30, 0x28}, // Flute
    {0x22, 0x21, 0x1E, 0x06, 0xF0, 0x76, 0x18, 0x28}, // Clarinet
    {0x31, 0x02, 0x16, 0x05, 0x90, 0x71, 0x00, 0x10}, // Oboe
    {0x21, 0x61, 0x1D, 0x07, 0x82, 0x80, 0x10, 0x17}, // Trumpet
    {0x23, 0x21, 0x2D, 0x16, 0xC0, 0x70, 0x07, 0x07}, // Organ
    {0x61, 0x21, 0x1B, 0x06, 0x64, 0x65, 0x18, 0x18}, // Horn
    {0x61, 0x61, 0x0C, 0x18, 0x85, 0xA0, 0x79, 0x07}, // Synthesizer
    {0x23, 0x21, 0x87, 0x11, 0xF0, 0xA4, 0x00, 0xF7}, // Harpsichord
    {0x97, 0xE1, 0x28, 0x07, 0xFF, 0xF3, 0x02, 0xF8}, // Vibraphone
    {0x61, 0x10, 0x0C, 0x05, 0xF2, 0xC4, 0x40, 0xC8}, // Synthesizer bass
    {0x01, 0x01, 0x56, 0x03, 0xB4, 0xB2, 0x23, 0x58}, // Acoustic bass
    {0x61, 0x41, 0x89, 0x03, 0xF1, 0xF4, 0xF0, 0x13}, // Electric guitar
    {0x07, 0x21, 0x14, 0x00, 0xEE, 0xF8, 0xFF, 0xF8}, // Bass drum
    {0x23, 0x22, 0x00, 0x00, 0xD8, 0xF8, 0xF8, 0xF7}, // Hi-hat and snare
    {0x25, 0x18, 0x00, 0x00, 0xF8, 0xDA, 0xF8, 0x55}, // Tom and cymbal
};

// One operator's half of an instrument.
struct Patch {
    bool tremolo, vibrato, holds, key_scales_rate, half_sine;
    uint32_t multiplier, key_scale_level, total_level, feedback;
    uint32_t attack, decay, sustain, release;
};

Patch unpack_patch(const uint8_t* bytes, bool carrier) {
    const uint8_t flags = bytes[carrier];
    return {.tremolo = bit(flags, 7),
            .vibrato = bit(flags, 6),
            .holds = bit(flags, 5),
            .key_scales_rate = bit(flags, 4),
            .half_sine = bit(bytes[3], 3 + carrier),
            .multiplier = bit_field(flags, 0, 4),
            .key_scale_level = bit_field(bytes[2 + carrier], 6, 2),
            .total_level = carrier ? 0 : bit_field(bytes[2], 0, 6),
            .feedback = carrier ? 0 : bit_field(bytes[3], 0, 3),
            .attack = bit_field(bytes[4 + carrier], 4, 4),
            .decay = bit_field(bytes[4 + carrier], 0, 4),
            .sustain = bit_field(bytes[6 + carrier], 4, 4),
            .release = bit_field(bytes[6 + carrier], 0, 4)};
}

// The channel's volume is its carrier's level. The hi-hat and the tom have theirs in the instrument's place.
Patch channel_patch(const Ym2413& chip, int channel, bool carrier) {
    const uint8_t voice = chip.registers[REG_VOICE + channel];
    const bool rhythm = chip.channels[channel].rhythm;
    const int instrument =
        rhythm ? FIRST_RHYTHM_INSTRUMENT + channel - YM2413_FIRST_RHYTHM_CHANNEL : voice >> 4;
    Patch patch =
        unpack_patch(instrument == 0 ? chip.registers.data() : DEFAULT_PATCHES[instrument - 1], carrier);
    if (carrier)
        patch.total_level = (voice & 0x0F) * 4;
    else if (rhythm && channel != YM2413_FIRST_RHYTHM_CHANNEL)
        patch.total_level = (voice >> 4) * 4;
    return patch;
}

struct Pitch {
    uint32_t f_number, block;
};

Pitch channel_pitch(const Ym2413& chip, int channel) {
    const uint8_t control = chip.registers[REG_CONTROL + channel];
    return {make_word(control & 1, chip.registers[REG_F_NUMBER + channel]), bit_field(control, 1, 3)};
}

// Higher notes are softer, by 6 dB to the octave at the most.
int key_scale_level(Pitch pitch, int depth) {
    constexpr double DECIBELS[] = {0,  18,   24,    27.75, 30,    32.25, 33.75, 35.25,
                                   36, 37.5, 38.25, 39,    39.75, 40.5,  41.25, 42};
    const int decibels = int(DECIBELS[pitch.f_number >> 5] - (7 - pitch.block) * 6.0);
    return depth == 0 || decibels <= 0 ? 0 : int((decibels >> (3 - depth)) / 0.375);
}

uint32_t decay_step(uint32_t rate, uint32_t key_scale) {
    return rate == 0 ? 0 : ((key_scale & 3) + 4) << (std::min(rate + key_scale / 4, 15u) - 1);
}

// An attack runs twelve times as fast as a decay.
uint32_t attack_step(uint32_t rate, uint32_t key_scale) {
    return rate == 15 ? YM2413_ENVELOPE_END : 12 * decay_step(rate, key_scale);
}

uint32_t scaled(uint32_t step, double scale) {
    return uint32_t(step * scale + 0.5);
}

// An attack has a curve of its own, so the counter must change for the release to begin at the same level.
void release(Ym2413Slot& slot) {
    if (slot.stage == Ym2413Stage::ATTACK)
        slot.envelope = ym2413_tables().attack[slot.envelope >> YM2413_ENVELOPE_SHIFT]
                        << YM2413_ENVELOPE_SHIFT;
    if (slot.stage != Ym2413Stage::FINISHED) slot.stage = Ym2413Stage::RELEASE;
}

// A modulator goes on when its key is let go. Only an operator that is heard is released.
void set_key(Ym2413Slot& slot, bool key, bool is_heard) {
    if (key && !slot.key) {
        slot.stage = Ym2413Stage::ATTACK;
        slot.envelope = slot.phase = 0;
    } else if (!key && slot.key && is_heard) {
        release(slot);
    }
    slot.key = key;
}

// A channel whose drums are still keyed goes back to its melody only at a later write.
void update_rhythm_mode(Ym2413& chip, int index) {
    Ym2413Channel& channel = chip.channels[index];
    const bool rhythm = chip.registers[REG_RHYTHM] & RHYTHM_MODE;
    const bool keyed = channel.carrier.key && (index == YM2413_FIRST_RHYTHM_CHANNEL || channel.modulator.key);
    if (channel.rhythm == rhythm || (channel.rhythm && keyed)) return;
    channel.rhythm = rhythm;
    channel.modulator.stage = channel.carrier.stage = Ym2413Stage::FINISHED;
}

void update_keys(Ym2413& chip, int index) {
    Ym2413Channel& channel = chip.channels[index];
    const bool key = chip.registers[REG_CONTROL + index] & CONTROL_KEY;
    const uint8_t rhythm = chip.registers[REG_RHYTHM];
    const auto drum_key = [&](int slot) {
        return channel.rhythm && (rhythm & RHYTHM_MODE) &&
               (rhythm & RHYTHM_KEYS[index - YM2413_FIRST_RHYTHM_CHANNEL][slot]);
    };
    set_key(channel.modulator, key || drum_key(0), channel.rhythm && index != YM2413_FIRST_RHYTHM_CHANNEL);
    set_key(channel.carrier, key || drum_key(1), true);
}

} // namespace

void ym2413_write_reg(Ym2413& chip, uint8_t reg, uint8_t value) {
    reg %= YM2413_REGISTER_COUNT;
    chip.registers[reg] = value;
    const bool is_control = reg >= REG_CONTROL && reg < REG_CONTROL + YM2413_CHANNELS;
    if (!is_control && reg != REG_RHYTHM) return;

    for (int channel = YM2413_FIRST_RHYTHM_CHANNEL; channel < YM2413_CHANNELS; ++channel) {
        update_rhythm_mode(chip, channel);
        update_keys(chip, channel);
    }
    if (is_control) update_keys(chip, reg - REG_CONTROL);
}

Ym2413Operator ym2413_operator(const Ym2413& chip, int channel, bool carrier, double scale) {
    constexpr uint32_t DOUBLED_MULTIPLIERS[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30};
    const Patch patch = channel_patch(chip, channel, carrier);
    const Pitch pitch = channel_pitch(chip, channel);
    const uint32_t key_scale =
        patch.key_scales_rate ? pitch.block * 2 + (pitch.f_number >> 8) : pitch.block / 2;
    const bool sustained = chip.registers[REG_CONTROL + channel] & CONTROL_SUSTAIN;
    const uint32_t release = sustained ? 5 : patch.holds ? patch.release : 7;
    return {.phase_step =
                scaled(pitch.f_number * DOUBLED_MULTIPLIERS[patch.multiplier] << pitch.block >> 2, scale),
            .total_level = int(patch.total_level) * 2 + key_scale_level(pitch, patch.key_scale_level),
            .attack_step = scaled(attack_step(patch.attack, key_scale), scale),
            .decay_step = scaled(decay_step(patch.decay, key_scale), scale),
            .sustain_release_step = scaled(decay_step(patch.release, key_scale), scale),
            .release_step = scaled(decay_step(release, key_scale), scale),
            .sustain_level = patch.sustain == 15 ? YM2413_ENVELOPE_END : patch.sustain << 18,
            .holds = patch.holds,
            .tremolo = patch.tremolo,
            .vibrato = patch.vibrato,
            .half_sine = patch.half_sine,
            .feedback = int(patch.feedback)};
}

uint32_t ym2413_noise_step(const Ym2413& chip, int channel, double scale) {
    const Pitch pitch = channel_pitch(chip, channel);
    return scaled(pitch.f_number << pitch.block, scale);
}
