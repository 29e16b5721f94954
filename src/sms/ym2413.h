// The YM2413, the Master System's FM chip: nine channels of two operators with fifteen built-in instruments
// and one of the program's own, or six channels and five rhythm sounds.
#pragma once

#include <array>
#include <cstdint>
#include <span>

constexpr int YM2413_REGISTER_COUNT = 64;
constexpr int YM2413_CHANNELS = 9;
constexpr int YM2413_FIRST_RHYTHM_CHANNEL = 6;

// In the mute mask, above one bit for each melodic channel.
constexpr uint32_t YM2413_MUTE_HI_HAT = 0x0200;
constexpr uint32_t YM2413_MUTE_CYMBAL = 0x0400;
constexpr uint32_t YM2413_MUTE_TOM = 0x0800;
constexpr uint32_t YM2413_MUTE_SNARE = 0x1000;
constexpr uint32_t YM2413_MUTE_BASS_DRUM = 0x2000;
constexpr uint32_t YM2413_MUTE_RHYTHM = 0x3E00;

enum class Ym2413Stage { ATTACK, DECAY, SUSTAIN_HOLD, SUSTAIN_RELEASE, RELEASE, FINISHED };

// What an operator remembers from sample to sample. All else follows from the registers.
struct Ym2413Slot {
    bool key = false;
    Ym2413Stage stage = Ym2413Stage::FINISHED;
    uint32_t envelope = 0; // 22 bits, of which the top 7 count.
    uint32_t phase = 0;    // 18 bits to a period.
    int output = 0;        // The last one.
    int feedback = 0;      // The mean of the last two.
};

struct Ym2413Channel {
    Ym2413Slot modulator, carrier;
    bool rhythm = false; // It plays its rhythm instrument.
};

struct Ym2413 {
    std::array<uint8_t, YM2413_REGISTER_COUNT> registers{};
    std::array<Ym2413Channel, YM2413_CHANNELS> channels{};
    uint32_t mute_mask = 0;

    uint16_t vibrato_phase = 0, tremolo_phase = 0;
    uint32_t noise_seed = 0xFFFF;
    std::array<uint32_t, 2> noise_phases{};

    // In high quality the chip runs at its own rate, and the output lies between two of its samples.
    int64_t time = 0; // How far the later one is ahead of the output.
    int previous = 0, next = 0;
};

struct Ym2413Timing {
    int clock;
    int rate; // Of the output.
    bool high_quality;
};

void ym2413_write_reg(Ym2413& chip, uint8_t reg, uint8_t value);

// Fills the block, which is at most a frame long, with the chip's next samples.
void ym2413_render(Ym2413& chip, const Ym2413Timing& timing, std::span<int32_t> block);
