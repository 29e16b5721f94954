// The mix's headroom: the FM chip's loudest chord just reaches full scale, and every source keeps its level
// relative to the others. The levels are the chips' own, from their tables and formulas.
#include "base/bytes.h"
#include "common/folders.h"
#include "common/game.h"
#include "machine/bus.h"
#include "platform/headless/audio.h"
#include "s32x/pwm.h"
#include "segacd/cd_audio.h"
#include "segacd/cdd.h"
#include "segacd/pcm.h"
#include "sound/chips.h"
#include "sound/wav_dump.h"
#include "support/console.h"
#include "support/folders.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

namespace {

// A carrier at its full level: the attenuation table's first entry, 2^28 - 1, without the 14 bits of
// fraction that a channel drops. The negative half of the wave is its negation, and is rounded down.
constexpr int FM_CARRIER_PEAK = ((1 << 28) - 1) >> 14;
constexpr int FM_CARRIER_TROUGH = -((1 << 28) - 1) >> 14;
constexpr int FM_CHANNELS = 6;

// A PSG channel at attenuation 0: a third of 20479.
constexpr int PSG_CHANNEL = 20479 / 3;
constexpr int PSG_CHANNELS = 4;

// A PCM sample at its loudest, on both sides and at the top of its envelope.
constexpr uint8_t PCM_LOUDEST = 0x7F, PCM_LOOP = 0xFF;
constexpr int PCM_FULL_PAN = 15, PCM_FULL_ENVELOPE = 255;

constexpr uint16_t PWM_WIDEST = 0x7FF;

// The test cartridge starts the PSG when this byte of work RAM is set.
constexpr uint32_t PSG_ON = 0xFF0000;

// What the device and a WAV dump take from the frames of the running game.
struct Heard {
    Signal device, wav;
};

Heard play_and_dump(int frames) {
    headless_audio.recording = true;
    headless_audio.written.clear();
    EXPECT_TRUE(wav_dump_start());
    for (int frame = 0; frame < frames; frame++) {
        run_frames(1);
        sound_write_frame();
    }
    EXPECT_TRUE(wav_dump_stop());

    const Bytes file = read_bytes(sound_dump_dir / (rom_name + "_000.wav"));
    std::vector<int16_t> samples;
    for (size_t offset = 56; offset + 1 < file.size(); offset += 2)
        samples.push_back(int16_t(load_le16(&file[offset])));
    std::filesystem::remove(sound_dump_dir / (rom_name + "_000.wav"));
    return {signal_of(headless_audio.written, sound_rate, 2), signal_of(samples, sound_rate, 2)};
}

double lowest(const Signal& signal) {
    return *std::ranges::min_element(signal.samples);
}

double highest(const Signal& signal) {
    return *std::ranges::max_element(signal.samples);
}

TEST(headroom, six_fm_carriers_in_phase_just_reach_full_scale) {
    sound_rate = 44100;
    start_game(built_rom("tests/unison.gen"));
    run_frames(2);

    const Heard chord = play_and_dump(30);
    EXPECT_NEAR(chord.device.pitch(), fm_hertz(), 0.5);
    // Both lie within 16 bits, so nothing is clipped.
    EXPECT_EQ(highest(chord.device), FM_CHANNELS * FM_CARRIER_PEAK / SOUND_HEADROOM_GENESIS);
    EXPECT_EQ(lowest(chord.device), FM_CHANNELS * FM_CARRIER_TROUGH / SOUND_HEADROOM_GENESIS);
    EXPECT_GT(highest(chord.device), 0.99 * INT16_MAX);

    // The file's form of the clip stops one short of the device's, at -32767.
    ASSERT_EQ(chord.wav.samples.size(), chord.device.samples.size());
    for (size_t i = 0; i < chord.device.samples.size(); i++)
        ASSERT_EQ(chord.wav.samples[i], std::max(chord.device.samples[i], -double(INT16_MAX))) << i;

    // The PSG at full volume on top of it goes beyond full scale, by what it adds.
    md_bus_write_byte(PSG_ON, 1);
    run_frames(2);
    double loudest_mix = 0;
    for (int frame = 0; frame < 30; frame++) {
        run_frames(1);
        loudest_mix = std::max(loudest_mix,
                               double(*std::max_element(sound_mix_left.begin(),
                                                        sound_mix_left.begin() + sound_samples_per_frame)));
        sound_write_frame();
    }
    EXPECT_EQ(loudest_mix, FM_CHANNELS * FM_CARRIER_PEAK + PSG_CHANNELS * PSG_CHANNEL);
    EXPECT_EQ(highest(signal_of(headless_audio.written, sound_rate, 2)), INT16_MAX);
}

// Each source alone, at its loudest level. Every one is heard at a third.
TEST(headroom, every_source_keeps_its_level) {
    struct Source {
        const char* name;
        int level;
        std::function<void()> play;
    };
    const Source sources[] = {
        {"FM", FM_CARRIER_PEAK,
         [] {
             fm_play_sine(1);
             run_frame();
         }},
        {"PSG", PSG_CHANNEL,
         [] {
             psg_play(0, 0x100);
             run_frame();
         }},
        {"DAC", (0xFF - 0x80) * 128,
         [] {
             fm_write(0x2B, 0x80);
             fm_write(0x2A, 0xFF);
             run_frame();
         }},
        {"PCM", PCM_LOUDEST * (PCM_FULL_PAN * PCM_FULL_ENVELOPE >> 5),
         [] {
             pcm_init(sound_rate);
             std::fill_n(pcm_wave_ram.begin(), 0x100, PCM_LOUDEST);
             pcm_wave_ram[0x100] = PCM_LOOP;
             for (const auto& [number, value] : {std::pair{7, 0xC0}, // On, and channel 0 selected.
                                                 {0, PCM_FULL_ENVELOPE},
                                                 {1, 0xFF},
                                                 {3, 0x08}, // A byte to a sample.
                                                 {8, 0xFE}})
                 pcm_write_reg(number, uint8_t(value));
             pcm_update(sound_buffers_at(0), sound_samples_per_frame);
         }},
        {"CD audio", INT16_MAX,
         [] {
             cdd_control = 0;
             cdd_playing = true;
             cdd_audio_restart();
             const std::vector<int16_t> sector(2 * CD_AUDIO_FORMAT.rate / 75, INT16_MAX);
             for (int n = 0; n < 75; n++)
                 cdd_audio_feed(sector, CD_AUDIO_FORMAT);
             cdd_audio_mix(sound_buffers_at(0), sound_samples_per_frame);
         }},
        {"PWM", (PWM_WIDEST << 5) - 0x4000,
         [] {
             pwm_reset();
             pwm_write_word(0x0, 0x05, PwmWriter::SH2); // Each FIFO to its own side.
             pwm_write_word(0x8, PWM_WIDEST, PwmWriter::SH2);
             pwm_timer_step(0);
             pwm_mix(sound_buffers_at(0), sound_samples_per_frame);
         }},
    };
    for (const auto& [name, level, play] : sources) {
        start_chips(44100);
        sound_clear_mix();
        play();
        const std::span mix = std::span(sound_mix_left).first(sound_samples_per_frame);
        EXPECT_EQ(*std::ranges::max_element(mix), level) << name;

        std::vector<int16_t> heard(2 * sound_samples_per_frame);
        sound_clip_mmx(heard, 2, SOUND_FULL_VOLUME);
        EXPECT_EQ(*std::ranges::max_element(heard), std::lround(level / 3.0)) << name;
    }
}

} // namespace
