// The Master System's PSG and FM chip, measured against their data sheets, and the logs of their sound.
#include "fixture.h"
#include "machine/loader/loader.h"
#include "sms/sms.h"
#include "sms/sound.h"
#include "sms/vgm_log.h"
#include "sound/wav_dump.h"
#include "support/folders.h"
#include "support/signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The tests write to the PSG through its port and to the FM chip with fm_write, let the machine
// run frames, and measure the left mix as a Signal. Each test first calls start_at, because the
// chips and the rate are global and a sound left over would be measured too. Calls of listen
// follow on from one another: each continues the sound where the last one stopped. The last tests
// carry the chips through a state export and read back the WAV and VGM files.
constexpr uint8_t KEY = 0x10, SUSTAIN = 0x20;

void start_at(int rate) {
    sound_rate = rate;
    start_sms();
}

Signal listen(int frames) {
    Signal signal{sound_rate, {}};
    while (frames-- > 0) {
        sms_frame_skip();
        EXPECT_EQ(sound_mix_left, sound_mix_right);
        signal.samples.insert(signal.samples.end(), sound_mix_left.begin(),
                              sound_mix_left.begin() + sound_samples_per_frame);
    }
    return signal;
}

void psg_write(const Bytes& bytes) {
    for (const uint8_t byte : bytes)
        sms_port_write(PORT_PSG, byte);
}

// The pitch is split over two registers: 290 leaves 34 in the first, and its ninth bit goes into
// the second beside block 4. That makes 290 * 8 * 49716 / 2^18 = 440 Hz, the pitch the tests look
// for.
void fm_key(uint8_t flags) {
    fm_write(0x10, 290 & 0xFF);
    fm_write(0x20, flags | 4 << 1 | 1);
}

// The user's instrument on channel 0, by default a steady sine under a modulator that never starts.
struct Voice {
    // Bit 0x20 of the flags holds the note at its sustain level and the low digit multiplies the
    // frequency. Attack 15 with decay 0 gives full level at once.
    uint8_t flags = 0x21, level_and_waves = 0, attack_decay = 0xF0, sustain_release = 0x00;
    uint8_t modulator_level = 0x3F, modulator_attack = 0x00, volume = 0;
};

void fm_play(const Voice& v) {
    const uint8_t patch[] = {
        0x21,           v.flags, v.modulator_level, v.level_and_waves, v.modulator_attack,
        v.attack_decay, 0,       v.sustain_release};
    for (int reg = 0; reg < 8; ++reg)
        fm_write(reg, patch[reg]);
    fm_write(0x30, v.volume);
    // The key must go up before it goes down, or a note still held from the last call would not
    // begin a new attack.
    fm_key(0);
    fm_key(KEY);
}

// Decibels per second.
double slope(const Signal& signal) {
    // The two windows are a tenth of a second apart, hence the factor of 10. The signal must last
    // 0.2 seconds, which is 12 frames.
    return decibels(signal.between(0.15, 0.2).rms(), signal.between(0.05, 0.1).rms()) * 10;
}

TEST(SmsPsg, TonesHaveTheirPitchAndLevelAtEveryRate) {
    start_at(44100);
    psg_write({0x8E, 0x0F, 0x90});
    // The machine is not started again, so the period written once, 14 + 15 * 16 = 254, must give
    // 440.4 Hz after each change of rate.
    for (const int rate : {44100, 11025, 22050}) {
        sound_rate = rate;
        sound_restart_output();
        const Signal tone = listen(30);
        EXPECT_NEAR(tone.pitch(), 3579545.0 / 32 / 254, 0.15);
        EXPECT_EQ(tone.peak(), 10922);
    }
    psg_write({0x95, 0x00}); // A data byte does not reach a volume.
    // Attenuation 5 at 2 dB a step is -10 dB. Had the 0x00 been taken as a volume, the tone would
    // be back at full level.
    EXPECT_NEAR(decibels(listen(2).peak(), 10922), -10, 0.01);
    psg_write({0x9F});
    EXPECT_EQ(listen(2).peak(), 0);
}

TEST(SmsPsg, AToneAboveHearingAveragesAndFourChannelsClip) {
    start_at(44100);
    psg_write({0x80, 0x00, 0x90}); // Period 0 is period 1.
    // The tone runs at 111,861 Hz, over two periods to a sample, so each sample is near the mean
    // of 0 and 10922.
    for (const double sample : listen(1).samples)
        EXPECT_NEAR(sample, 10922 / 2, 1100);
    // Three tones of period 1023 and the noise, all at full volume, could add up to 4 * 10922 =
    // 43688, beyond 16 bits.
    psg_write({0x8F, 0x3F, 0xAF, 0x3F, 0xCF, 0x3F, 0xE4, 0xB0, 0xD0, 0xF0});
    EXPECT_LE(listen(30).peak(), 32767);
}

TEST(SmsPsg, PeriodicNoiseRepeatsEveryFifteenShiftsAndWhiteNoiseDoesNot) {
    start_at(44100);
    psg_write({0xC8, 0x00, 0xE3, 0xF0}); // Shifts at the frequency of the third tone.
    const double fundamental = 3579545.0 / 32 / 8 / 15;
    const Signal periodic = listen(30);
    psg_write({0xE7});
    const Signal white = listen(30);
    EXPECT_GT(periodic.amplitude_at(fundamental), 5 * white.amplitude_at(fundamental));
    // White noise is high about half the time, and a wave between 0 and 10922 then has an RMS of
    // 10922 / √2.
    EXPECT_NEAR(white.rms(), 10922 / std::sqrt(2), 600);
}

// The seed's twelve bits are shifted out at a 16th of the clock, which takes less than three samples.
TEST(SmsPsg, NoiseWhoseControlWasNeverWrittenOnlyClicks) {
    start_at(44100);
    psg_write({0xF0});
    const Signal click = listen(1);
    EXPECT_GT(click.samples[0], 0);
    EXPECT_EQ(click.between(3.5 / 44100, 0.01).peak(), 0);
}

TEST(Ym2413, ASineHasItsPitchAndVolumeInBothQualities) {
    for (const int rate : {11025, 44100}) {
        for (sms_ym2413_hq = 0; sms_ym2413_hq < 2; ++sms_ym2413_hq) {
            start_at(rate);
            fm_play({});
            const Signal loud = listen(30).between(0.1, 0.5);
            EXPECT_NEAR(loud.pitch(), 440, 0.1);
            EXPECT_NEAR(loud.amplitude_at(440), 2047, 40);
            EXPECT_LT(loud.amplitude_at(880), 20);
            // The multiple of 3 moves the note to 1320 Hz, and volume 4 is four steps of 3 dB.
            fm_play({.flags = 0x23, .volume = 4});
            EXPECT_NEAR(decibels(listen(30).amplitude_at(1320), 2047), -12, 0.8);
        }
    }
    sms_ym2413_enabled = 0;
    // The key is still down here, so the silence comes from the switch alone.
    EXPECT_EQ(listen(1).peak(), 0);
}

// At rate 4 and key scale 2 the counter gains 48 a sample, and its 2^22 are 48 dB.
TEST(Ym2413, EnvelopesFallAtTheirRates) {
    // This comes to -27.3 dB a second. Each higher rate doubles it, so rate 5 falls at 2 * RATE_4.
    constexpr double RATE_4 = -48.0 * 48 * 49716 / (1 << 22);
    start_at(44100);
    fm_play({.attack_decay = 0xF4, .sustain_release = 0x35});
    EXPECT_NEAR(slope(listen(30)), RATE_4, 1.5);
    EXPECT_NEAR(decibels(listen(5).peak(), 2047), -9, 0.3); // The sustain level.
    fm_key(0);
    EXPECT_NEAR(slope(listen(60)), 2 * RATE_4, 3);
    // From -9 dB, the remaining 39 dB take about 0.7 seconds at rate 5, less than the 60 frames
    // just heard.
    EXPECT_EQ(listen(1).peak(), 0);

    fm_play({.flags = 0x01, .sustain_release = 0x04}); // A percussive one does not hold.
    EXPECT_NEAR(slope(listen(12)), RATE_4, 1.5);
    // The register still says rate 4, so the doubled slope shows that the sustain flag puts rate 5
    // in its place.
    fm_key(SUSTAIN);
    EXPECT_NEAR(slope(listen(12)), 2 * RATE_4, 3);
}

TEST(Ym2413, AReleaseDuringTheAttackBeginsAtItsLevel) {
    start_at(44100);
    fm_play({.attack_decay = 0x20, .sustain_release = 0x01});
    listen(12);
    const double before = listen(1).peak();
    fm_key(0);
    EXPECT_NEAR(decibels(listen(1).peak(), before), 0, 0.5);
    // Without this the test could pass on a finished attack, where there is no level to carry
    // over.
    EXPECT_LT(before, 1500);
}

TEST(Ym2413, ModulationWavesAndOscillatorsShapeTheSound) {
    start_at(44100);
    // The modulator at -24 dB swings the phase by 129/512 of a period; the octave then is J1 + J3.
    fm_play({.modulator_level = 32, .modulator_attack = 0xF0});
    const double index = 2 * std::numbers::pi * 129 / 512;
    // In the series of Bessel terms, order 1 falls on the octave, and order -3 falls there with
    // both its signs turned, so the two add.
    EXPECT_NEAR(listen(30).amplitude_at(880),
                2047 * (std::cyl_bessel_j(1, index) + std::cyl_bessel_j(3, index)), 50);

    fm_play({.level_and_waves = 0x10}); // The half sine.
    EXPECT_NEAR(listen(30).amplitude_at(880), 2047 * 2 / (3 * std::numbers::pi), 30);

    fm_play({.level_and_waves = 0xC0}); // Key scaling of 6 dB to the octave.
    // The top four bits of 290 are 9, which stands for 37.5 dB in block 7. Block 4 is three
    // octaves lower and gets 18 dB less.
    EXPECT_NEAR(decibels(listen(5).peak(), 2047), -(37.5 - 18), 0.8);

    fm_play({.flags = 0xA1});
    const Signal tremolo = listen(60);
    double softest = 2047;
    // A window holds about four periods of the tone, enough for its peak to follow the tremolo's
    // level.
    for (double time = 0.1; time < 0.9; time += 0.01)
        softest = std::min(softest, tremolo.between(time, time + 0.01).peak());
    EXPECT_NEAR(decibels(softest, tremolo.peak()), -12 * 0.1875, 0.2);

    fm_play({.flags = 0x61});
    const Signal vibrato = listen(60);
    double lowest = 440;
    for (double time = 0.1; time < 0.9; time += 0.01)
        lowest = std::min(lowest, vibrato.between(time, time + 0.02).pitch());
    EXPECT_NEAR(lowest, 440 * 253 / 256.0, 1);
}

// At 22050 Hz the tremolo's step is 10.997, so that cutting it would slow it by a tenth.
TEST(Ym2413, TheTremoloKeepsItsSpeedAtALowRate) {
    start_at(22050);
    fm_play({.flags = 0xA1});
    const Signal tremolo = listen(120);
    // A tremolo of 3.7 Hz puts a side tone that far above the note. Two seconds of sound separate
    // it from that of a slower tremolo.
    EXPECT_GT(tremolo.amplitude_at(440 + 3.7), 100);
}

TEST(Ym2413, DrumsAreMutedAndGiveTheirChannelsBack) {
    start_at(44100);
    for (int channel = 6; channel < 9; ++channel) {
        fm_write(0x10 + channel, 0x50);
        fm_write(0x20 + channel, 0x05);
    }
    for (int drum = 0; drum < 5; ++drum) {
        sms_ym2413.mute_mask = YM2413_MUTE_RHYTHM;
        fm_write(0x0E, 0x20 | 1 << drum);
        EXPECT_EQ(listen(1).peak(), 0);
        sms_ym2413.mute_mask = 0;
        // The drum was struck while muted, so hearing it now shows that muting hides the output
        // without stopping the envelope.
        EXPECT_GT(listen(3).peak(), 200) << drum;
        fm_write(0x0E, 0x20);
        // The drum has to die away, or its tail could pass for the next one.
        listen(200);
    }
    sms_ym2413.mute_mask = YM2413_MUTE_RHYTHM;
    // The mute stays set while rhythm mode ends: channel 7 is melodic again and must be heard.
    fm_write(0x0E, 0);
    fm_write(0x37, 0x80);
    fm_write(0x27, KEY | 0x09);
    EXPECT_GT(listen(10).peak(), 1000);
}

TEST(SmsSound, AStateFromAnotherRateSoundsAtTheSamePitch) {
    start_at(11025);
    fm_play({});
    psg_write({0x8F, 0x07, 0x90});
    Bytes state(SMS_STATE_SIZE);
    sms_state_export(state);
    start_at(44100);
    sms_state_import(state);
    const Signal sound = listen(30);
    EXPECT_NEAR(sound.amplitude_at(440), 2047, 100);
    // A square wave between 0 and 10922 has a fundamental of 2 / π times its height.
    EXPECT_NEAR(sound.amplitude_at(3579545.0 / 32 / 127), 10922 * 2 / std::numbers::pi, 200);
}

TEST(SmsSound, TheWavDumpGetsEveryFrame) {
    start_at(44100);
    psg_write({0x8E, 0x0F, 0x90});
    ASSERT_TRUE(wav_dump_start());
    run_frames(10);
    rom_close();
    const Bytes wav = read_bytes(scratch_dir() / "game_000.wav");
    EXPECT_NEAR(wav.size(), 10 * 735 * 4, 64);
    EXPECT_NE(*std::max_element(wav.end() - 1000, wav.end()), 0);
}

TEST(VgmLog, HoldsTheFmRegistersThenEveryWriteAndFrame) {
    start_at(22050);
    fm_write(0x30, 0x4A);
    vgm_log_start();
    psg_write({0x9F});
    run_frames(2);
    fm_write(0x10, 0x22);
    sms_port_write(0x06, 0xF0);
    rom_close();
    EXPECT_FALSE(vgm_logging());

    Bytes expected = {'V', 'g', 'm', ' '};
    // The length leaves out the 4 bytes before it, and 192 is 64 registers of 3 bytes each. A
    // frame counts 735 samples although the sound runs at 22050 Hz, since VGM time is in 44100ths
    // of a second.
    for (const uint32_t word : {64 + 192 + 10 - 4, 0x101, 3579545, 3579545, 0, 2 * 735})
        append_le32(expected, word);
    expected.resize(64);
    for (uint8_t reg = 0; reg < 64; ++reg)
        expected.insert(expected.end(), {0x51, reg, uint8_t(reg == 0x30 ? 0x4A : 0)});
    // These are the 10 bytes counted above: the PSG write, two frames, the FM write, the stereo
    // write and the end mark.
    expected.insert(expected.end(), {0x50, 0x9F, 0x62, 0x62, 0x51, 0x10, 0x22, 0x4F, 0xF0, 0x66});
    EXPECT_EQ(read_bytes(scratch_dir() / "game_000.vgm"), expected);
}

} // namespace
