// Going from a game of any console to one of any other leaves nothing behind that changes the next game.
#include "common/console.h"
#include "common/folders.h"
#include "common/screen.h"
#include "frontend/commands.h"
#include "machine/loader/loader.h"
#include "platform/headless/audio.h"
#include "savedata/state.h"
#include "sound/output.h"
#include "support/app.h"
#include "support/console.h"
#include "support/folders.h"
#include "video/presenter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each demo serves both as the game under test and as the one played before it, which gives 5 * 5
// = 25 pairs, a demo after itself included.
constexpr const char* DEMOS[] = {"demo.gen", "cd_demo.iso", "demo.32x", "demo.sms", "demo.gg"};

struct Outcome {
    std::vector<uint16_t> picture;
    std::vector<int16_t> sound;
    Bytes state;
};

// Saved battery RAM is removed before loading, since the game would otherwise start from what an
// earlier run left. Recorded sound is cleared after loading, so it covers just these frames. The
// render function is called through its pointer, which loading sets for the console.
Outcome play(const char* demo, int frames) {
    std::filesystem::remove_all(sram_dir);
    EXPECT_TRUE(rom_load_by_name(built_rom(demo)));
    headless_audio.written.clear();
    for (int frame = 0; frame < frames; frame++) {
        frame_render_fn();
        sound_write_frame();
    }

    Outcome outcome{{}, headless_audio.written, state_export()};
    const Extent size = video_picture_size();
    for (int line = 0; line < size.height; line++)
        outcome.picture.insert(outcome.picture.end(), screen_line(line), screen_line(line) + size.width);
    return outcome;
}

// Returns the index where b first departs from a, or a's size if all of a matches. A failure then
// names a position instead of printing whole buffers.
size_t first_difference(const auto& a, const auto& b) {
    return std::ranges::mismatch(a, b).in1 - a.begin();
}

using ConsoleChange = testing::TestWithParam<const char*>;

} // namespace

TEST_P(ConsoleChange, AGameRunsAsInAFreshProgram) {
    constexpr int FRAMES = 90;
    start_app("[General]\nSwitch Full Screen=0\n" + read_text(built_rom("demos.ini")));
    headless_audio.recording = true;
    const Outcome fresh = play(GetParam(), FRAMES);

    for (const char* other : DEMOS) {
        SCOPED_TRACE(other);
        play(other, FRAMES);
        // The pause comes last, so the game is closed while paused and the next one must still
        // start running.
        for (const Command command : {CMD_QUICK_SAVE, CMD_HARD_RESET, CMD_QUICK_LOAD, CMD_PAUSE}) {
            send_command(command);
            run_frames(3);
        }
        send_command(CMD_CLOSE_ROM);

        const Outcome again = play(GetParam(), FRAMES);
        EXPECT_FALSE(emu_paused);
        EXPECT_EQ(first_difference(fresh.picture, again.picture), fresh.picture.size());
        EXPECT_EQ(first_difference(fresh.sound, again.sound), fresh.sound.size());
        EXPECT_EQ(first_difference(fresh.state, again.state), fresh.state.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Demos, ConsoleChange, testing::ValuesIn(DEMOS));
