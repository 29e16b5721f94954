// The mix and its way to the sound device: the line table, clipping, echo, filter, volume and restarts.
#include "chips.h"

#include "platform/headless/audio.h"
#include "platform/headless/clock.h"

#include <gmock/gmock.h>

using testing::Each;
using testing::ElementsAre;

namespace {

// The rate and channel count are set before the restart because the output is built from them. The
// recording is emptied first, so what a test finds there comes from its own frames. A failed
// ASSERT leaves just this helper, not the test that called it.
void open_output(int rate, bool stereo) {
    sound_rate = rate;
    sound_stereo = stereo;
    headless_audio.recording = true;
    headless_audio.written.clear();
    ASSERT_TRUE(sound_restart_output());
}

// What the device gets on the left of a frame that begins with these samples on both sides.
std::vector<int16_t> play(std::vector<int32_t> samples) {
    // The same samples go to both sides, and the returned vector is cut to their number, so the
    // rest of the frame doesn't matter to the caller.
    open_output(22050, true);
    std::ranges::copy(samples, sound_mix_left.begin());
    sound_mix_right = sound_mix_left;
    sound_write_frame();
    const Signal left = signal_of(headless_audio.written, 22050, 2);
    return {left.samples.begin(), left.samples.begin() + std::ssize(samples)};
}

TEST(mixer, the_lines_tile_the_frame_whether_or_not_sound_is_on) {
    struct Case {
        int rate;
        bool pal;
        int samples;
    };
    // The line table has to be right with sound off too, since the chips' timing runs on it. The
    // last two cases are rates that aren't supported, and they give the counts of 22050: 368 and
    // 441.
    sound_enabled = 0;
    for (const auto& [rate, pal, samples] : {Case{11025, false, 184},
                                             {11025, true, 220},
                                             {22050, false, 368},
                                             {22050, true, 441},
                                             {44100, false, 735},
                                             {44100, true, 882},
                                             {0, false, 368},
                                             {96000, true, 441}}) {
        sound_rate = rate;
        region_pal = pal;
        EXPECT_TRUE(sound_restart_output());
        EXPECT_EQ(sound_samples_per_frame, samples);
        const int lines = pal ? 312 : 262;
        int next = 0;
        // Each span has to begin where the one before it ended, so there is neither gap nor
        // overlap. At 11025 and 262 lines the mean is 184 / 262, about 0.7, so some lines get no
        // sample at all.
        for (const SoundLineSpan& span : std::span(sound_line_table).first(lines)) {
            EXPECT_EQ(span.first, next);
            EXPECT_NEAR(span.count, double(samples) / lines, 1);
            next += span.count;
        }
        EXPECT_EQ(next, samples);
    }
    EXPECT_FALSE(sound_initialized);
}

TEST(mixer, a_frame_that_nobody_takes_does_not_reach_the_next) {
    start_chips();
    psg_play(0, 0);
    // Tone 0 is a steady 6826. Nobody writes these three frames out, so a mix that wasn't cleared
    // in between would add up to as much as 20478.
    EXPECT_EQ(listen(3).peak(), 6826);
}

// A Genesis's mix is taken at a third, so these become -40000, -40000, 1, 40000, -3 and 70000.
TEST(mixer, the_two_forms_of_clipping_differ_at_the_edges) {
    std::ranges::copy(std::array{-120000, -120000, 3, 120000, -9}, sound_mix_left.begin());
    std::ranges::copy(std::array{-120000, -120000, 3, 120000, 210000}, sound_mix_right.begin());
    std::array<int16_t, 5> mono;
    // Here the two sides are averaged before the limit: (-3 + 70000) / 2 is 34998, which becomes
    // 32767. The lower limit is -32767, not -32768.
    sound_clip(mono, 1, 100);
    EXPECT_THAT(mono, ElementsAre(-32767, -32767, 1, 32767, 32767));
    // Here each side is limited and halved before the sum: -3 gives -2 and 70000 gives 16383,
    // together 16381. In the same way 1 and 1 give 0, and two loud sides give 32766. The first of
    // the five frames comes out as in sound_clip, with -32767.
    sound_clip_mmx(mono, 1, 100);
    EXPECT_THAT(mono, ElementsAre(-32767, -32768, 0, 32766, 16381));

    std::array<int16_t, 10> stereo;
    sound_clip(stereo, 2, 100);
    EXPECT_THAT(stereo, ElementsAre(-32767, -32767, -32767, -32767, 1, 1, 32767, 32767, -3, 32767));
    sound_clip_mmx(stereo, 2, 100);
    EXPECT_THAT(stereo, ElementsAre(-32767, -32767, -32768, -32768, 1, 1, 32767, 32767, -3, 32767));
}

TEST(mixer, the_master_system_leaves_half_of_its_mix) {
    sound_mix_left = {};
    sound_mix_right = {};
    sound_mix_left[0] = 30000;
    sound_mix_right[1] = -24000;
    std::array<int16_t, 2> mono;
    // The samples sit in different frames, one on each side, so each output shows one side alone.
    // At a third they become 5000 and -4000, at a half 7500 and -6000.
    for (const auto& [console, headroom] : {std::pair{&md_started, 3}, {&sms_started, 2}}) {
        *console = true;
        sound_clip(mono, 1, 100);
        *console = false;
        // The mono form halves the sum of the two sides.
        EXPECT_THAT(mono, ElementsAre(30000 / headroom / 2, -24000 / headroom / 2)) << headroom;
    }
}

TEST(output, an_echo_returns_on_its_own_side_every_eighth_of_a_second) {
    sound_echo_enabled = 1;
    for (const int rate : {11025, 22050, 44100})
        for (const int channels : {1, 2}) {
            open_output(rate, channels == 2);
            // Either way the dry sample would be 10000: in mono 60000 / 3 / 2, in stereo 30000 /
            // 3. It is set once, so the frames after the first carry nothing but the echo.
            sound_mix_left[1] = 60000 / channels; // At a third.
            for (int frame = 0; frame < 17; frame++)
                sound_write_frame();

            // The sample is heard at 6000, and each repeat has 0.4 of the one before. Seventeen
            // frames go past the second repeat, at a quarter of a second, and end before a third,
            // at three eighths. The zeros everywhere else check the silent side as well.
            std::vector<int16_t> expected(17 * sound_samples_per_frame * channels);
            for (int i = 0; const int16_t sample : {6000, 2400, 960})
                expected[(1 + i++ * (rate / 8)) * channels] = sample;
            EXPECT_TRUE(headless_audio.written == expected) << rate << " " << channels;
        }
}

TEST(output, the_low_pass_filter_has_its_step_response_on_each_side_alone) {
    sound_lowpass_enabled = 1;
    open_output(22050, true);
    sound_mix_right.fill(3000); // At a third.
    sound_write_frame();
    EXPECT_EQ(signal_of(headless_audio.written, 22050, 2, 0).peak(), 0);
    const Signal right = signal_of(headless_audio.written, 22050, 2, 1);
    // The input is a constant 1000 on the right. The output climbs over the whole frame and
    // settles at about 2.46 times the input, so the filter doesn't keep a steady level as it was.
    EXPECT_THAT(std::span(right.samples).first(4), ElementsAre(341, 917, 1129, 1185));
    EXPECT_THAT(right.samples.back(), testing::AnyOf(2458, 2459));
}

// The mix is at a third and then at the volume, rounded, before it is clipped.
TEST(output, the_volume_scales_the_mix_before_it_clips) {
    struct Case {
        int volume;
        std::vector<int32_t> mix;
        std::vector<int16_t> heard;
    };
    // At volume 50, 150000 becomes 50000 and then 25000; clipping first would give half of 32767.
    // Volume 600 turns 2000 into 10000, so it counts as 500, and -5 counts as 0. The INT32
    // extremes show that the scaling doesn't wrap around.
    for (const auto& [volume, mix, heard] : {
             Case{100, {150000, -150000, 3001}, {32767, -32768, 1000}},
             {50, {150000, -150000, 3001}, {25000, -25000, 500}},
             {25, {1010, -1010}, {84, -84}},
             {150, {200000}, {32767}},
             {1, {INT32_MAX, INT32_MIN, 30000}, {32767, -32768, 100}},
             {600, {6000}, {10000}},
             {-5, {150000}, {0}},
         }) {
        sound_volume = volume;
        EXPECT_EQ(play(mix), heard) << volume;
    }
}

TEST(output, the_device_plays_a_segment_in_a_frame) {
    open_output(44100, true);
    EXPECT_FALSE(sound_init());
    headless_clock_advance(11'500'000 / 60);
    // Eleven and a half frames have passed, and the segments form a ring of eight, so 11 % 8 = 3
    // is playing. The half frame keeps the clock away from a boundary.
    EXPECT_EQ(sound_play_segment(), 3);
    // A step back from segment 0 wraps around to 7.
    sound_step_segment(-1);
    EXPECT_EQ(sound_write_segment, 7);
}

TEST(output, without_a_device_sound_goes_off) {
    headless_audio = {.present = false, .recording = true, .written = {}};
    EXPECT_FALSE(sound_restart_output());
    EXPECT_FALSE(sound_enabled || sound_initialized || sound_playing);
    // Frames go on being written after the failure, and this has to do nothing. Recording is on,
    // so an empty record means that no sample got out.
    sound_write_frame();
    EXPECT_TRUE(headless_audio.written.empty());
}

TEST(output, the_music_survives_a_change_of_rate_and_of_quality) {
    for (const int enabled : {1, 0}) {
        sound_enabled = enabled;
        start_chips(44100);
        fm_play_sine(1);
        psg_play(0, 100);
        sound_rate = 22050;
        EXPECT_TRUE(md_sound_restart());
        ym2612_improved = !ym2612_improved;
        md_sound_restart_ym2612();

        // The FM sine is nearly at its full 16384. A plain square between 0 and 6826 has a
        // fundamental of 6826 * 2 / pi, about 4346, hence the lower bound for the PSG.
        const Signal signal = listen(10);
        EXPECT_GT(signal.amplitude_at(fm_hertz()), 16000);
        EXPECT_GT(signal.amplitude_at(3579545.0 / 3200), 4000);
    }
}

} // namespace
