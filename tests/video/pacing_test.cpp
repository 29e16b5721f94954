// Frame pacing on the scripted clock, with frame routines that only record their turn.
#include "video/pacing.h"

#include "common/console.h"
#include "platform/clock.h"
#include "platform/headless/audio.h"
#include "platform/headless/clock.h"
#include "platform/headless/display.h"
#include "sound/output.h"
#include "video/output.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A letter for each frame: "s" for a skipped one, "R" for a rendered one.
std::string frames;
size_t pad_updates = 0;

class Pacing : public testing::Test {
protected:
    // The hooks only record their calls. With sound off, the clock alone sets the pace, and
    // pacing_restart() comes last so that timing starts after the mode change.
    void SetUp() override {
        frames.clear();
        pad_updates = 0;
        frame_skip_fn = [] { frames += 's'; };
        frame_render_fn = [] { frames += 'R'; };
        video_update_pads = [] { pad_updates++; };
        sound_enabled = 0;
        video_set_render_mode(false, DISPLAY_KEEP, RENDER_MODE_REAPPLY, true);
        pacing_restart();
    }

    // Holds for every test here: the pads are read once for each frame, skipped ones included, and
    // only rendered frames are presented.
    void TearDown() override {
        EXPECT_EQ(pad_updates, frames.size());
        EXPECT_EQ(headless_display.presents, std::ranges::count(frames, 'R'));
    }

    static void start_sound() {
        sound_enabled = 1;
        sound_rate = 44100;
        headless_audio.recording = true;
        ASSERT_TRUE(sound_restart_output());
    }

    static void run_turns(int count) {
        while (count--)
            video_run_frames();
    }

    static void run_for(uint32_t milliseconds) {
        // This ends only because idle turns move the scripted clock. With a fixed skip or turbo
        // the clock stands still, so such tests count turns instead.
        for (const uint32_t end = clock_milliseconds() + milliseconds; !clock_is_past(end);)
            video_run_frames();
    }
};

TEST_F(Pacing, TwoNtscFramesTake33MillisecondsHoweverFastTheLoopTurns) {
    run_for(33'000);
    EXPECT_EQ(frames, std::string(2000, 'R'));
}

TEST_F(Pacing, APalFrameTakes20Milliseconds) {
    region_pal = true;
    run_for(10'000);
    EXPECT_EQ(frames, std::string(500, 'R'));
}

TEST_F(Pacing, AStallIsMadeUpByAtMostEightFrames) {
    region_pal = true;
    // 1005 ms are 50 PAL frames and 5 ms over. Eight are run, of which only the last is drawn; the
    // other 42 are dropped, but the 5 ms still count.
    headless_clock_advance(1'005'000);
    run_turns(2);
    EXPECT_EQ(frames, "sssssssR");

    // The 5 ms left over, the idle turn's 1 ms and these make two frames.
    headless_clock_advance(34'000);
    run_turns(1);
    EXPECT_EQ(frames, "sssssssRsR");
}

TEST_F(Pacing, TheSoundDeviceGetsOneFrameForEachThatItPlays) {
    start_sound();
    // A frame is 44100 / 60 = 735 stereo samples. In 9990 ms the device plays 599.4 frames, so 600
    // have been made; 50 ms later it is at 602.4, which calls for three more.
    run_for(9'990);
    EXPECT_EQ(frames, std::string(600, 'R'));
    EXPECT_EQ(headless_audio.written.size(), 600u * 735 * 2);

    headless_clock_advance(50'000);
    run_turns(1);
    EXPECT_EQ(frames.substr(600), "ssR");
}

TEST_F(Pacing, AStoppedSoundDeviceDoesNotHoldTheMainLoop) {
    start_sound();
    headless_audio.stalled = true;
    run_turns(1);
    EXPECT_EQ(frames, "");
    EXPECT_LT(clock_milliseconds(), 500u);
}

TEST_F(Pacing, FixedSkipAndTurboDrawOneFrameInSoManyWithoutWaiting) {
    frame_skip = 2;
    run_turns(6);
    frame_skip = 0;
    run_turns(2);
    frame_skip = FRAME_SKIP_AUTO;
    turbo_active = true;
    run_turns(9);
    // Each turn runs one frame: two skipped for each one drawn, then all drawn, then eight skipped
    // for one under turbo.
    EXPECT_EQ(frames, "ssRssRRRssssssssR");
    EXPECT_EQ(clock_microseconds(), 0u);
}

TEST_F(Pacing, UnpacedSoundNeverOverwritesTheSegmentBeingPlayed) {
    start_sound();
    frame_skip = 0;
    // Nothing waits, so the clock and the playing position stand still. Writing advances to
    // segment 7 and stays there, since the next step would reach the segment being played.
    for (const int segment : {1, 2, 3, 4, 5, 6, 7, 7, 7}) {
        run_turns(1);
        EXPECT_EQ(sound_write_segment, segment);
    }
}

TEST_F(Pacing, ASingleFrameIsShownAndSilent) {
    start_sound();
    video_run_one_frame();
    EXPECT_EQ(frames, "R");
    EXPECT_TRUE(headless_audio.written.empty());
}

} // namespace
