// The demo cartridge's tune, which needs both processors, both sound chips and the mixer to work together.
#include "platform/headless/audio.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/ym2612.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double STEP = 7 / 60.0; // A sixteenth note, in seconds.

// The levels of the mix, as the device hears them.
constexpr double LOUD = 2000.0 / SOUND_HEADROOM_GENESIS, FAINT = 200.0 / SOUND_HEADROOM_GENESIS;

// The left side of the first bar, from its first sound on.
Signal first_bar(bool fm, bool psg, bool dac) {
    ym2612_enabled = fm;
    psg_enabled = psg;
    dac_enabled = dac;
    start_game(built_rom("demo.gen"));
    headless_audio.recording = true;
    for (int frame = 0; frame < 150; frame++) {
        run_frames(1);
        sound_write_frame();
    }
    Signal signal = signal_of(headless_audio.written, sound_rate, 2);
    signal.samples.erase(signal.samples.begin(), std::ranges::find_if(signal.samples, std::identity()));
    return signal;
}

// Equal temperament.
double semitones_above_a4(int semitones) {
    return 440 * std::exp2(semitones / 12.0);
}

TEST(demo_tune, the_fm_chip_plays_the_melody_in_tune) {
    const Signal bar = first_bar(true, false, false);
    for (const auto& [step, note] : {std::pair{0, 9}, {6, 7}, {8, 5}, {12, 12}}) {
        const Signal heard = bar.between((step + 0.3) * STEP, (step + 1.7) * STEP);
        EXPECT_GT(heard.amplitude_at(semitones_above_a4(note)), LOUD) << step;
        EXPECT_LT(heard.amplitude_at(semitones_above_a4(note + 1)), FAINT) << step;
    }
}

TEST(demo_tune, the_psg_breaks_the_chord) {
    const Signal bar = first_bar(false, true, false);
    for (const auto& [step, note] : {std::pair{1, -3}, {3, 5}, {5, -3}})
        EXPECT_NEAR(bar.between((step + 0.1) * STEP, (step + 0.4) * STEP).pitch(), semitones_above_a4(note),
                    3);
}

TEST(demo_tune, the_z80_strikes_the_drums_on_the_beat) {
    const Signal bar = first_bar(false, false, true);
    for (const int step : {0, 4, 8, 12})
        EXPECT_GT(bar.between(step * STEP, (step + 0.5) * STEP).rms(), LOUD) << step;
    EXPECT_EQ(bar.between(2 * STEP, 3.5 * STEP).peak(), 0);
}

} // namespace
