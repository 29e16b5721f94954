// The Genesis's PSG, measured against the SN76489's formulas.
#include "chips.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

// The peak that one PSG tone at attenuation 0 adds to the mix.
constexpr int FULL_VOLUME = 6826;

TEST(psg, pitch_is_the_clock_over_32_times_the_tone_in_both_forms) {
    unsigned channel = 0;
    for (const int rate : {11025, 22050, 44100})
        for (const bool pal : {false, true})
            for (const int improved : {0, 1})
                for (const unsigned tone : {254, 1023}) {
                    psg_improved = improved;
                    start_chips(rate, pal);
                    psg_play(channel++ % 3, tone);
                    const double hertz = (pal ? 3546894.0 : 3579545.0) / (32 * tone);
                    const Signal signal = listen(30);
                    EXPECT_NEAR(signal.pitch() / hertz, 1, 0.004) << rate << " " << tone;
                    // Tone 254 is about 440 Hz, so its third harmonic fits below half of every
                    // rate here. A plain square has it at a third of the fundamental; the improved
                    // form has almost none.
                    if (tone != 254) continue;
                    const double third_harmonic = signal.amplitude_at(3 * signal.pitch());
                    EXPECT_NEAR(third_harmonic / signal.amplitude_at(signal.pitch()), improved ? 0 : 1 / 3.0,
                                0.03);
                }
}

TEST(psg, attenuation_takes_two_decibels_a_step_on_both_sides) {
    start_chips();
    for (unsigned step = 0; step < 15; step++) {
        psg_play(1, 254, step);
        EXPECT_NEAR(decibels(listen(1).peak(), FULL_VOLUME), -2.0 * step, 0.04);
        EXPECT_EQ(sound_mix_left, sound_mix_right);
    }
    // Attenuation 15 is off, not a further step to -30 dB.
    psg_play(1, 254, 15);
    EXPECT_EQ(listen(1).peak(), 0);
}

TEST(psg, data_bytes_reach_only_the_tones) {
    start_chips();
    // 0xA5 and 0x3F set tone 1 to 0x3F5, 0x12 replaces the upper six bits to make 0x125, and 0xA7
    // the lower four to make 0x127. 0x0C follows a volume and 0x02 the noise control, so both are
    // dropped, and 3 and 5 stay.
    for (const uint8_t byte : {0xA5, 0x3F, 0x12, 0xA7, 0xB3, 0x0C, 0xE5, 0x02})
        psg_write(byte);
    EXPECT_THAT(psg_save_registers(), testing::ElementsAre(0, 15, 0x127, 3, 0, 15, 5, 15));
}

TEST(psg, a_tone_out_of_reach_is_a_steady_level_that_changes_with_the_next_line) {
    start_chips();
    psg_play(0, 0);
    run_frame([](int line) {
        if (line == 9) psg_write(0x9F);
    });
    const int first = 10 * 735 / 262;
    EXPECT_THAT(std::span(sound_mix_left).first(first), testing::Each(FULL_VOLUME));
    EXPECT_THAT(std::span(sound_mix_left).subspan(first), testing::Each(0));
}

TEST(psg, periodic_noise_pulses_once_in_fifteen_shifts) {
    // Control 3 takes its shift rate from tone channel 2, so the divider is 32 * 100. That channel
    // is muted by attenuation 15 but still drives the noise. Control 0 gives 3579545 / 512 / 15,
    // about 466 Hz.
    for (const auto& [control, divider] : {std::pair{0, 512}, {1, 1024}, {2, 2048}, {3, 32 * 100}}) {
        start_chips();
        psg_write(uint8_t(0xE0 | control));
        psg_play(2, 100, 15);
        psg_write(0xF0);
        EXPECT_NEAR(listen(30).pitch() / (3579545.0 / divider / 15), 1, 0.001) << control;
    }
}

TEST(psg, white_noise_is_high_half_the_time_and_starts_over_with_its_control) {
    start_chips();
    psg_write(0xE4);
    psg_write(0xF0);
    const Signal noise = listen(120);
    EXPECT_NEAR(std::reduce(noise.samples.begin(), noise.samples.end()) / noise.samples.size() / FULL_VOLUME,
                0.5, 0.03);

    // The seed's one bit needs fourteen shifts to come out.
    psg_write(0xE4);
    const Signal again = listen(1);
    constexpr double SHIFT_TIME = 512 / 3579545.0;
    EXPECT_EQ(again.between(0, 13 * SHIFT_TIME).peak(), 0);
    EXPECT_EQ(again.between(13 * SHIFT_TIME, 15 * SHIFT_TIME).peak(), FULL_VOLUME);
}

} // namespace
