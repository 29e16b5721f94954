// The YM2612, measured against the formulas of its manual and the theory of frequency modulation.
#include "chips.h"

#include <gmock/gmock.h>

#include <numbers>
#include <random>

namespace {

constexpr double FULL_SCALE = 16384; // One operator at total level 0.
constexpr double CHIP_RATE = 7670453.0 / 144;

// A step of total level is 0.75 dB, so 8 steps are 6 dB and about halve the amplitude.
double gain_of(double total_level) {
    return std::pow(10, -0.75 * total_level / 20);
}

// The level of a tone around a time, in decibels below full scale.
double level_at(const Signal& signal, double time) {
    return decibels(signal.between(time - 0.002, time + 0.002).peak(), FULL_SCALE);
}

TEST(ym2612, pitch_follows_the_formula_at_every_rate_and_quality) {
    int channel = 0;
    for (const int rate : {11025, 22050, 44100})
        for (const bool pal : {false, true})
            for (const int improved : {0, 1})
                for (const auto& [fnum, block] : {std::pair{1083u, 4u}, {644u, 2u}, {2047u, 5u}}) {
                    SCOPED_TRACE(testing::Message() << rate << " " << pal << " " << improved << " " << fnum);
                    // The quality is set before start_chips, which builds the chip with it. The
                    // running channel number spreads the cases over all six channels, and the
                    // tolerance is less than a cent.
                    ym2612_improved = improved;
                    start_chips(rate, pal);
                    fm_play_sine(channel++ % 6 + 1, fnum, block);
                    EXPECT_NEAR(listen(20).pitch() / fm_hertz(fnum, block), 1, 0.0005);
                }
}

TEST(ym2612, multiple_and_detune_move_the_pitch) {
    // Key code 18 is detuned by 3, 6 and 9 units of the chip's 20-bit phase.
    const double unit = std::ldexp(CHIP_RATE, -20);
    const double base = fm_hertz();
    // The upper digit is the detune and the lower one the multiple. Multiple 0 means a half.
    // Detune 6 is detune 2 with the sign bit, hence minus 6 units. In 0x32 the detune is added
    // before the multiple, so its 9 units count twice.
    for (const auto& [value, hertz] : {std::pair{0x00, base / 2},
                                       {0x07, base * 7},
                                       {0x11, base + 3 * unit},
                                       {0x32, (base + 9 * unit) * 2},
                                       {0x61, base - 6 * unit}}) {
        start_chips();
        fm_play_sine(1);
        fm_write(0x3C, uint8_t(value));
        // A unit is about 0.05 Hz, so the pitch has to be measured over a whole second to tell the
        // detunes apart.
        EXPECT_NEAR(listen(60).pitch(), hertz, 0.03) << value;
    }
}

TEST(ym2612, total_level_takes_three_quarters_of_a_decibel_a_step) {
    start_chips();
    fm_play_sine(4);
    for (const int level : {0, 1, 8, 33, 60}) {
        // Channel 4 is the first of the second bank, so this is the total level of its operator 4.
        fm_write(0x14C, uint8_t(level));
        EXPECT_NEAR(decibels(listen(6).amplitude_at(fm_hertz()), FULL_SCALE), -0.75 * level, 0.05);
    }
    // At 127 steps, some 95 dB down, even the crest of 16384 is below one unit of the mix.
    fm_write(0x14C, 127);
    EXPECT_EQ(listen(1).peak(), 0);
}

TEST(ym2612, modulation_makes_the_sidebands_of_the_bessel_functions) {
    start_chips();
    fm_set_operator(1, 3, 1, 32);
    fm_set_operator(1, 4, 10, 0);
    fm_set_pitch(0xA0, 1000, 3);
    // Keys operators 3 and 4 alone. The channel's algorithm has 3 modulate 4, so this is one
    // modulator on one carrier.
    fm_key(1, 0b1100);
    const Signal signal = listen(20);

    // A modulator at full level swings the phase by four turns.
    const double index = 8 * std::numbers::pi * gain_of(32);
    // The carrier has multiple 10 and the modulator 1, so the sidebands lie at 6 to 14 times the
    // base pitch. The index is about 1.6, which makes the nearest sidebands, at 0.57, stronger
    // than the carrier at 0.46. The absolute values are there because a measured amplitude has no
    // sign.
    for (int side = -4; side <= 4; side++)
        EXPECT_NEAR(signal.amplitude_at(fm_hertz(1000, 3) * (10 + side)) / FULL_SCALE,
                    std::abs(std::cyl_bessel_j(std::abs(side), index)), 0.005)
            << side;
}

TEST(ym2612, the_algorithms_and_feedback_connect_the_operators_as_drawn) {
    // For operators 2, 3 and 4 and for the output: which operators feed it.
    const std::array<std::array<std::string, 4>, 8> diagrams{{
        {"1", "2", "3", "4"},
        {"", "12", "3", "4"},
        {"", "2", "13", "4"},
        {"1", "", "23", "4"},
        {"1", "", "3", "24"},
        {"1", "1", "1", "234"},
        {"1", "", "", "234"},
        {"", "", "", "1234"},
    }};
    // Each operator has its own multiple, so a wrong connection changes the waveform and can't
    // pass for another one.
    constexpr std::array<uint8_t, 4> MULTIPLES = {1, 2, 5, 3};
    constexpr uint8_t LEVEL = 36;
    constexpr double PI = std::numbers::pi;

    for (unsigned algorithm = 0; algorithm < 8; algorithm++) {
        start_chips();
        fm_write(0xB1, uint8_t(7 << 3 | algorithm));
        for (int op = 1; op <= 4; op++)
            fm_set_operator(2, op, MULTIPLES[op - 1], LEVEL);
        fm_set_pitch(0xA1, 1024, 3);
        fm_key(2, 0b1111);
        const Signal heard = listen(1);

        double newer = 0, older = 0, worst = 0;
        for (size_t i = 0; i < heard.samples.size(); i++) {
            // This index starts at 0, so wave(0) is operator 1, while its multiple and pitch give
            // the phase at sample i of a 44100 Hz output.
            const auto wave = [&](int op, double radians) {
                return gain_of(LEVEL) *
                       std::sin(2 * PI * fm_hertz(1024, 3) * MULTIPLES[op] * i / 44100 + radians);
            };
            // Feedback 7 is 4 pi of the mean of two samples, and the others hear operator 1 a sample late.
            older = std::exchange(newer, wave(0, 4 * PI * (newer + older) / 2));
            // Slot 0 holds operator 1, slots 1 to 3 operators 2 to 4, and slot 4 the output. A
            // slot first gathers the sum of its sources; for an operator, its own wave then
            // replaces that sum.
            std::array<double, 5> outputs = {older};
            for (int op = 1; op <= 4; op++) {
                for (const char source : diagrams[algorithm][op - 1])
                    outputs[op] += outputs[source - '1'];
                if (op < 4) outputs[op] = wave(op, 8 * PI * outputs[op]);
            }
            // The first 51 samples are left out. After them the model and the chip may differ by
            // 3% of one operator's amplitude, about 22 units.
            if (i > 50) worst = std::max(worst, std::abs(outputs[4] * FULL_SCALE - heard.samples[i]));
        }
        EXPECT_LT(worst, 0.03 * FULL_SCALE * gain_of(LEVEL)) << algorithm;
    }
}

TEST(ym2612, four_loud_carriers_are_limited_and_panned) {
    start_chips();
    fm_write(0xB0, 7);
    // Bit 6 alone sends the channel to the right and takes it off the left.
    fm_write(0xB4, 0x40);
    for (int op = 1; op <= 4; op++)
        fm_set_operator(1, op, 1, 0);
    fm_set_pitch(0xA0, 1083, 4);
    fm_key(1, 0b1111);
    // Algorithm 7 adds four carriers of 16384 each, 65536 in all, far past the channel's limit of
    // 0x5FFF.
    EXPECT_EQ(listen(1, sound_mix_right).peak(), 0x5FFF);
    EXPECT_EQ(listen(1, sound_mix_left).peak(), 0);
}

// Decibels per second at a rate of 4 to 63: the slowest takes 5,514,396 chip samples for 96 dB.
double decay_slope(int rate) {
    // Four steps of rate double the speed, and the steps between add quarters. Rate 4 falls by
    // about 0.93 dB a second, rate 28 by 64 times that, about 59 dB.
    return -96 * CHIP_RATE / 5514396 * std::ldexp(1 + rate % 4 / 4.0, rate / 4 - 1);
}

TEST(ym2612, the_envelope_decays_sustains_and_releases_at_its_rates) {
    for (const int key_scaling : {0, 1}) {
        start_chips();
        fm_play_sine(1, 1083, 5); // Key code 22.
        // The registers hold attack 31, decay 13, sustain rate 6, and 0x45 for a sustain level of
        // 4 * 3 = 12 dB with release 5. A decay or sustain rate counts twice and the release as 4
        // * 5 + 2, which gives 26, 12 and 22 before key scaling adds 2 or 5.
        fm_write(0x5C, uint8_t(key_scaling << 6 | 31));
        fm_write(0x6C, 13);
        fm_write(0x7C, 6);
        fm_write(0x8C, 0x45);
        const int scaled = 22 >> (3 - key_scaling);

        const Signal held = listen(30);
        // Without key scaling the decay runs at rate 28 and reaches -12 dB after about 0.2
        // seconds. So the reading at 0.05 falls in the decay, and the one at 0.45 in the slower
        // sustain phase.
        const double sustain_begins = -12 / decay_slope(26 + scaled);
        EXPECT_NEAR(level_at(held, 0.05), 0.05 * decay_slope(26 + scaled), 0.3);
        EXPECT_NEAR(level_at(held, 0.45), -12 + (0.45 - sustain_begins) * decay_slope(12 + scaled), 0.1);

        fm_key(1, 0);
        const Signal released = listen(30);
        // Taking the difference of two levels cancels the level that the note had when its key was
        // let go.
        EXPECT_NEAR(level_at(released, 0.3) - level_at(released, 0.1), 0.2 * decay_slope(22 + scaled), 0.2);
    }
}

TEST(ym2612, an_attack_resumes_from_the_current_level_unless_the_algorithm_has_changed) {
    start_chips();
    fm_play_sine(1, 1083, 5);
    fm_write(0x5C, 9); // With key scaling, rate 20.
    fm_write(0x8C, 0);
    // A full attack takes 399128 chip samples at rate 4, and rate 20 is 16 times as fast, so it
    // lasts about 0.47 seconds. The 30 frames just cover it.
    const double attack_time = 399128 / 16 / CHIP_RATE;
    const Signal attack = listen(30);
    // The attenuation in dB falls with the eighth power of the time that is left: after a quarter,
    // 96 * 0.75^8 is about 9.6 dB.
    EXPECT_NEAR(level_at(attack, attack_time / 4), -96 * std::pow(0.75, 8), 0.6);

    // No time passes between the two writes, so the envelope is still near its top when the key
    // comes down again, and the slow attack can't be heard.
    fm_key(1, 0);
    fm_key(1, 0b1000);
    EXPECT_GT(level_at(listen(1), 0.01), -0.2);

    fm_key(1, 0);
    // A new algorithm between the keys makes the attack start from silence. Ten milliseconds into
    // 0.47 seconds it is still about 80 dB down.
    fm_write(0xB0, 1);
    fm_key(1, 0b1000);
    EXPECT_LT(level_at(listen(1), 0.01), -60);
}

TEST(ym2612, ssg_eg_repeats_inverts_and_alternates_the_envelope) {
    struct Case {
        int enabled;
        uint8_t shape;
        std::array<bool, 3> starts_loud; // In each of three periods.
    };
    // Bit 3 turns the shape on, so 0x2 gives one plain decay, as does 0xE with the setting off.
    // Bit 2 inverts, which makes 0xC start quiet in each period; bit 1 alternates, and bit 0 holds
    // after the first period.
    for (const auto& [enabled, shape, starts_loud] : {Case{1, 0x8, {true, true, true}},
                                                      {1, 0x9, {true, false, false}},
                                                      {1, 0xA, {true, false, true}},
                                                      {1, 0xC, {false, false, false}},
                                                      {1, 0xE, {false, true, false}},
                                                      {1, 0x2, {true, false, false}},
                                                      {0, 0xE, {true, false, false}}}) {
        ym2612_ssgeg_enabled = enabled;
        start_chips();
        fm_play_sine(1, 1083, 5);
        fm_write(0x7C, 19); // With key scaling, rate 40.
        fm_write(0x9C, shape);
        const Signal signal = listen(30);
        for (int period = 0; period < 3; period++)
            EXPECT_EQ(level_at(signal, (period + 0.1) * -96 / decay_slope(40)) > -20, starts_loud[period])
                << int(shape) << " in period " << period;
    }
}

TEST(ym2612, the_lfo_has_its_frequency_and_depths) {
    constexpr double LFO_PERIOD = 1 / 6.02;
    for (const int improved : {0, 1}) {
        ym2612_improved = improved;
        start_chips(22050);
        fm_play_sine(1, 1083, 5);
        // 0x0A turns the LFO on at its setting 2. The amplitude part also needs the bit in 0x6C,
        // and 0xB4 picks the greatest depths, 11.8 dB and 80 cents.
        fm_write(0x22, 0x0A);
        fm_write(0x6C, 0x80);
        fm_write(0xB4, 0xF7);
        const Signal signal = listen(60);

        // A crest comes a quarter into the LFO's period and a trough at three quarters. At the
        // crest the tone is both quietest and highest; in the trough it has its full level and is
        // lowest. Both times lie near the end of the one-second recording.
        const double crest = 5.25 * LFO_PERIOD;
        const double trough = 5.75 * LFO_PERIOD;
        EXPECT_NEAR(level_at(signal, crest), -11.8, 0.2);
        EXPECT_NEAR(level_at(signal, trough), 0, 0.2);
        for (const auto& [time, cents] : {std::pair{crest, 80}, {trough, -80}})
            EXPECT_NEAR(1200 *
                            std::log2(signal.between(time - 0.004, time + 0.004).pitch() / fm_hertz(1083, 5)),
                        cents, 5);
    }
}

TEST(ym2612, special_mode_gives_each_operator_of_channel_3_its_pitch) {
    for (const auto& [op, low_register] : {std::pair{1, 0xA9u}, {2, 0xAAu}, {3, 0xA8u}, {4, 0xA2u}}) {
        start_chips();
        fm_write(0xB2, 7);
        fm_set_operator(3, op, 1, 0);
        // The first pitch is the channel's own. For operator 4 the next write goes to the same
        // register, 0xA2, and replaces it, which is why that case expects 1200 even before special
        // mode.
        fm_set_pitch(0xA2, 700, 3);
        fm_set_pitch(low_register, 1200, 4);
        // The same number in the second bank must leave channel 3 alone.
        fm_set_pitch(0x100 + low_register, 900, 2);
        fm_key(3, 1 << (op - 1));
        EXPECT_NEAR(listen(10).pitch(), op == 4 ? fm_hertz(1200, 4) : fm_hertz(700, 3), 0.1);
        fm_write(0x27, 0x40);
        EXPECT_NEAR(listen(10).pitch(), fm_hertz(1200, 4), 0.1);
    }
}

TEST(ym2612, timer_a_presses_channel_3s_key_in_csm_mode) {
    for (const int mode : {0x01, 0x81}) {
        start_chips();
        fm_set_operator(3, 4, 1, 0);
        fm_set_pitch(0xA2, 1083, 4);
        // Both modes run timer A, and bit 7 of 0x81 adds CSM. The key register is never written
        // here, so a sound in the second frame can come only from the timer.
        fm_write(0x27, uint8_t(mode));
        EXPECT_EQ(listen(1).peak(), 0) << "The longest period is a little more than a frame.";
        EXPECT_EQ(listen(1).peak() > 16000, mode == 0x81);
    }
}

// How often a game that polls in every scanline sees a timer's flag in two seconds.
int count_overflows(uint8_t flag) {
    // The flag's bit appears three times: to run the timer, to let it raise its flag, and to clear
    // the flag. For timer A this is 0x15, for timer B 0x2A.
    const auto restart = uint8_t(flag << 4 | flag << 2 | flag);
    int overflows = 0;
    fm_write(0x27, restart);
    for (int frame = 0; frame < (region_pal ? 100 : 120); frame++)
        run_frame([&](int) {
            if (ym2612_read_status() != flag) return;
            overflows++;
            fm_write(0x27, restart);
        });
    return overflows;
}

TEST(ym2612, the_timers_have_their_periods_even_with_sound_off) {
    sound_enabled = ym2612_enabled = 0;
    for (const int rate : {11025, 22050, 44100})
        for (const bool pal : {false, true}) {
            start_chips(rate, pal);
            const double chip_samples = 2 * (pal ? 7600489.0 : 7670453.0) / 144;
            // Timer A has ten bits, the upper eight here and the lower two in 0x25. A value of 925
            // gives a period of 1024 - 925 = 99 chip samples, about 1076 overflows in two seconds,
            // far fewer than the lines that poll.
            fm_write(0x24, 925 >> 2);
            fm_write(0x25, 925 & 3);
            EXPECT_NEAR(count_overflows(1), chip_samples / (1024 - 925), 4);
            fm_write(0x26, 246);
            // Timer B counts in steps of 16 chip samples: 10 steps are 160, about 666 overflows on
            // NTSC.
            EXPECT_NEAR(count_overflows(2), chip_samples / (16 * (256 - 246)), 2);
        }
}

TEST(ym2612, the_shortest_timer_period_builds_up_no_debt) {
    start_chips();
    fm_write(0x24, 0xFF);
    fm_write(0x25, 3);
    fm_write(0x27, 0x01);
    for (int frame = 0; frame < 1000; frame++)
        run_frame();
    EXPECT_EQ(ym2612_read_status(), 0) << "The flag is not enabled.";
    // The period is one chip sample and a line lasts about 3.4, so every poll finds the flag up
    // again: one for each of the 262 lines in 120 frames, even after a thousand frames of
    // overflows that nobody read.
    EXPECT_EQ(count_overflows(1), 120 * 262);
}

TEST(ym2612, the_dac_replaces_channel_6_and_is_heard_from_the_next_line) {
    start_chips();
    fm_play_sine(6);
    fm_write(0x1B6, 0x80);
    fm_write(0x2B, 0x80);
    run_frame([](int line) {
        if (line == 99) fm_write(0x2A, 0x90);
    });
    // Until the write counts, at sample 280, the DAC rests at its centre and the sine on channel 6
    // is gone. Then 0x90 is 16 above the centre of 0x80, and each step is worth 128. The right
    // side stays empty because 0x1B6 names only the left.
    const int first = 100 * 735 / 262;
    EXPECT_THAT(std::span(sound_mix_left).first(first), testing::Each(0));
    EXPECT_THAT(std::span(sound_mix_left).subspan(first, 735 - first), testing::Each(16 * 128));
    EXPECT_THAT(sound_mix_right, testing::Each(0));

    dac_enabled = 0;
    EXPECT_EQ(listen(1).peak(), 0);
}

TEST(ym2612, a_key_is_heard_from_the_next_line_and_not_at_all_while_the_chip_is_off) {
    start_chips();
    run_frame([](int line) {
        if (line == 130) fm_play_sine(1);
    });
    const int first = 131 * 735 / 262;
    EXPECT_THAT(std::span(sound_mix_left).first(first), testing::Each(0));
    // A sine starts from zero, so the check looks a few samples past the edge.
    EXPECT_NE(sound_mix_left[first + 5], 0);

    ym2612_enabled = 0;
    EXPECT_EQ(listen(1).peak(), 0);
}

TEST(ym2612, saved_registers_bring_the_voices_and_the_dac_back) {
    start_chips();
    fm_play_sine(5);
    fm_write(0x2A, 0x90);
    const Ym2612Registers saved = ym2612_save_registers();
    EXPECT_EQ(saved[0x2A], 0x90);
    EXPECT_EQ(saved[0x2B], 0);
    ym2612_reset();
    EXPECT_EQ(listen(1).peak(), 0);

    // A clock of zero is refused, and the chip has to stay usable after that for the restore to
    // work.
    EXPECT_FALSE(ym2612_init(0, 44100, false));
    ym2612_restore_registers(saved);
    // No key is pressed after the restore, so the held note has to come back with the registers.
    EXPECT_NEAR(listen(10).pitch(), fm_hertz(), 0.1);
    // With channel 5 off both sides the DAC is heard alone. Its value was written while it was
    // off, and it too came back from the saved registers.
    fm_write(0x1B5, 0);
    fm_write(0x2B, 0x80);
    EXPECT_EQ(listen(1).peak(), 16 * 128);
}

// A game's sound driver after the chip has been set up: it plays on with the timers, keys a note off and on
// again, and writes to the registers that it selected before.
struct Driver {
    // The count goes on from one call to the next and goes along with a copy, so a resumed driver
    // doesn't repeat what happens at frames 2, 3 and 5.
    int frame = 0;
    std::vector<int32_t> left, right;
    std::vector<uint8_t> flags; // The status at each scanline.

    void play(int frames) {
        for (int i = 0; i < frames; i++, frame++) {
            run_frame([&](int line) {
                const uint8_t status = ym2612_read_status();
                flags.push_back(status);
                if (line == 0) fm_write(0x27, 0x3F); // Once a frame, so that a flag is up at its end.
                if (frame == 2 && line == 40) {
                    ym2612_write(1, 0x80); // Channel 1 on the left only.
                    ym2612_write(3, 0x33);
                }
                if (frame == 3 && line == 0) fm_key(2, 0);
                if (frame == 5 && line == 100) fm_key(2, 0b1111);
            });
            left.insert(left.end(), sound_mix_left.begin(), sound_mix_left.begin() + sound_samples_per_frame);
            right.insert(right.end(), sound_mix_right.begin(),
                         sound_mix_right.begin() + sound_samples_per_frame);
        }
    }
};

// Its registers and its running state bring back the samples, the timers' flags and the latches that the
// chip would have gone on with. Operator 1 is kept silent, since its last two outputs, which its feedback
// takes, are not kept; nor is the interpolator's last sample, which only the first output sample takes.
TEST(ym2612, with_its_running_state_the_chip_goes_on_as_if_nothing_had_happened) {
    ym2612_ssgeg_enabled = 1;
    for (const int improved : {0, 1}) {
        SCOPED_TRACE(improved);
        ym2612_improved = improved;
        start_chips(22050);
        // A fixed seed gives the same voices in every run. The condition in the loop skips 0x100
        // to 0x12F, the low registers of the second bank.
        std::mt19937 random(7);
        for (unsigned number = 0x30; number < 0x1B8; number++)
            if ((number & 0xFF) >= 0x30) fm_write(number, uint8_t(random()));
        for (int channel = 1; channel <= 6; channel++) {
            fm_write(0x40 + fm_offset(channel, 1), 0x7F);
            fm_write(0x50 + fm_offset(channel, 4), 0x1F);
            fm_write(0x70 + fm_offset(channel, 4), 0x02); // Slow enough to last.
            fm_write(0xB4 + fm_offset(channel), uint8_t(0xC0 | random() % 0x40));
            fm_key(channel, 0b1111);
        }
        for (const auto& [number, value] : {std::pair{0x22, 0x0B}, {0x24, 0xF0}, {0x26, 0xC8}, {0x27, 0x0F}})
            fm_write(number, uint8_t(value));
        // Ports 0 and 2 select a register without writing to it, one in each bank. These
        // selections are part of the state that has to survive.
        ym2612_write(0, 0xB4);
        ym2612_write(2, 0xA5);

        Driver uninterrupted;
        uninterrupted.play(10);
        const Ym2612Registers registers = ym2612_save_registers();
        const Ym2612Running running = ym2612_save_running();
        // The copy is made before the first driver plays on, so both hold the same ten frames and
        // the same count, and whatever differs later comes from the restored chip.
        Driver resumed = uninterrupted;
        uninterrupted.play(10);
        const Ym2612Running uninterrupted_end = ym2612_save_running();

        start_chips(22050);
        // The registers go in first and the running state after them, so the phases, envelopes and
        // timers are the saved ones and not those that the register writes leave behind.
        ym2612_restore_registers(registers);
        ym2612_restore_running(running);
        resumed.play(10);
        EXPECT_TRUE(resumed.flags == uninterrupted.flags);
        // Both flags have to be up together at least once, or comparing the flags would prove
        // little.
        EXPECT_THAT(uninterrupted.flags, testing::Contains(3));
        // The comparison begins after the ten shared frames, and one sample later in the improved
        // form, which interpolates from a sample that isn't kept.
        const size_t first = 10 * sound_samples_per_frame + improved;
        EXPECT_TRUE(
            std::equal(resumed.left.begin() + first, resumed.left.end(), uninterrupted.left.begin() + first));
        EXPECT_TRUE(std::equal(resumed.right.begin() + first, resumed.right.end(),
                               uninterrupted.right.begin() + first));
        EXPECT_TRUE(ym2612_save_running() == uninterrupted_end);
    }
}

// A new rate, a new form of synthesis or the stereo setting builds the chip anew: its notes go on where
// they were, and the register that the game selected stays selected.
TEST(ym2612, a_restart_of_the_sound_keeps_the_notes_and_the_latches) {
    const struct {
        const char* change;
        std::function<void()> restart;
    } restarts[] = {
        {"rate",
         [] {
             sound_rate = 44100;
             md_sound_restart();
         }},
        {"stereo",
         [] {
             sound_stereo = !sound_stereo;
             md_sound_restart();
         }},
        {"improvement",
         [] {
             ym2612_improved = !ym2612_improved;
             md_sound_restart_ym2612();
         }},
    };
    for (const auto& [change, restart] : restarts) {
        SCOPED_TRACE(change);
        start_chips(22050);
        fm_play_sine(1);
        fm_write(0x6C, 0x10); // It falls by 18 dB within a tenth of a second, and stays there.
        fm_write(0x8C, 0x6F);
        // A third of a second takes the note past its decay to the sustain level, about an eighth
        // of its first amplitude. A restart that pressed the key again would be heard at once as a
        // far higher peak.
        listen(20);
        const double before = listen(1).peak();
        ym2612_write(0, 0x2A);
        restart();
        // The data go out without selecting the register again, so they reach 0x2A only if the
        // selection outlived the restart. The DAC is off, so the value doesn't disturb the peak.
        ym2612_write(1, 0x90);
        EXPECT_EQ(ym2612_save_registers()[0x2A], 0x90);
        EXPECT_NEAR(listen(1).peak(), before, 0.05 * before);
    }
}

TEST(ym2612, through_a_silence_the_interpolator_stands_still_and_the_lfo_runs_on) {
    ym2612_improved = 1;
    const auto note_after = [](int silent_frames, uint8_t lfo) {
        start_chips();
        fm_write(0x22, lfo);
        // Full pitch depth on both sides lets the LFO's phase show in the samples. With the LFO
        // off, three silent frames must leave no trace; with it on, the note begins at another
        // point of its swing.
        fm_write(0xB4, 0xC7);
        listen(silent_frames);
        fm_play_sine(1);
        return listen(2).samples;
    };
    EXPECT_TRUE(note_after(0, 0) == note_after(3, 0));
    EXPECT_FALSE(note_after(0, 0x08) == note_after(3, 0x08));
}

// The renderer works in runs and blocks, whose edges must not be heard.
TEST(ym2612, random_voices_sound_the_same_however_the_time_is_cut_up) {
    // A multiple of 7, so the small pieces also stop at each 840 samples. The registers are then
    // written at the same moments, with the same random numbers, however the time is cut.
    constexpr int LENGTH = 840;
    const auto play = [](unsigned seed, int piece) {
        std::mt19937 random(seed);
        // The twelve seeds go through the three rates and both forms of synthesis, each pair
        // twice.
        ym2612_init(YM2612_CLOCK_NTSC, 11025 << seed % 3, seed % 2);
        std::vector<int32_t> left(4 * LENGTH), right(4 * LENGTH);
        for (int done = 0; done < 4 * LENGTH; done += piece) {
            if (done % LENGTH == 0) {
                for (unsigned number = 0; number < 0x200; number++)
                    fm_write(number, uint8_t(random() & ((number & 0xF0) == 0x40 ? 0x1F : 0xFF)));
                // A carrier that never ends keeps its channel from standing still at the start of a piece.
                for (int channel = 1; channel <= 6; channel++) {
                    for (const unsigned number : {0x60, 0x70, 0x90})
                        fm_write(number + fm_offset(channel, 4), 0);
                    fm_key(channel, 0b1000 | random() % 8);
                }
            }
            ym2612_update({&left[done], &right[done]}, piece);
        }
        return left;
    };
    ym2612_ssgeg_enabled = 1;
    for (unsigned seed = 0; seed < 12; seed++)
        EXPECT_TRUE(play(seed, LENGTH) == play(seed, 7)) << seed;
}

} // namespace
