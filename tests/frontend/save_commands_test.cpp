// States, movies and dumps as a player reaches them: by commands, choosers, the menu and the picture.
#include "common/game.h"
#include "common/osd.h"
#include "common/preview.h"
#include "common/screen.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "frontend/input.h"
#include "machine/loader/loader.h"
#include "platform/headless/clock.h"
#include "platform/headless/prompts.h"
#include "support/app.h"
#include "support/console.h"
#include "support/folders.h"
#include "video/pacing.h"
#include "video/presenter.h"

#include <gmock/gmock.h>

namespace {

// Drives saving, loading, recording and dumping through menu commands, with file choosers answered
// from a queue. A test cartridge counts its frames at `FRAMES`, so a restored state shows by a
// count that goes back, and keeps at `HASH` a value that recording and playback must agree on.
// Answers have to be queued before the command that opens the chooser, and frames pass only when
// `play` runs them.
constexpr uint32_t FRAMES = 0xFF0000;
constexpr uint32_t HASH = 0xFF0004;

Path journal() {
    // The copy is called game.gen because the names suggested for dumps and movies, such as
    // game.ram, come from it.
    return write_scratch_file("game.gen", read_bytes(built_rom("tests/journal.gen")));
}

void start_app_with_journal() {
    start_app("[General]\nSwitch Full Screen=0\n");
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(rom_load_by_name(journal()));
}

void answer(const Path& name) {
    headless_prompts.answers.push_back({scratch_dir() / name});
}

void play(int frames) {
    while (frames-- > 0)
        video_run_one_frame();
}

TEST(SaveCommands, EachSlotKeepsItsStateAndShowsItsPreview) {
    start_app_with_journal();
    play(10);
    send_command(CMD_QUICK_SAVE);
    send_command(CMD_NEXT_SLOT);
    EXPECT_EQ(osd_text, "SLOT 1 [EMPTY]");
    play(10);
    send_command(CMD_QUICK_LOAD);
    // Slot 1 is empty, so the load must not take the count back to 10.
    EXPECT_EQ(work_ram_long(FRAMES), 21u);

    // Kept aside because the block is wiped below. A matching pixel later proves that the preview
    // was read back from the slot.
    const Bytes saved(state_preview_block.begin(), state_preview_block.end());
    const auto presented_box = [] {
        screen_buffer.fill(0x1234);
        video_present_frame();
        const auto cell = [](int line, int x) { return screen_buffer[line * SCREEN_PITCH + x]; };
        return std::vector{cell(10, 19), cell(11, 19), cell(72, 100), cell(72, 101), cell(12, 20)};
    };
    state_preview_block = {};
    send_command(CMD_PREVIOUS_SLOT);
    EXPECT_EQ(osd_text, "SLOT 0 [OCCUPIED]");
    EXPECT_THAT(presented_box(), testing::ElementsAre(0x1234, 0x001F, 0x001F, 0x1234, load_le16(&saved[4])));
    headless_clock_advance(3'100'000);
    EXPECT_THAT(presented_box(), testing::Each(0x1234));

    send_command(CMD_QUICK_LOAD);
    EXPECT_EQ(work_ram_long(FRAMES), 10u);
}

TEST(SaveCommands, StatesAndRamGoToChosenFiles) {
    start_app_with_journal();
    play(3);
    answer("dump");
    send_command(CMD_SAVE_RAM);
    EXPECT_EQ(headless_prompts.requests.back().name, "game.ram");
    const Bytes dump = read_bytes(scratch_dir() / "dump");
    ASSERT_EQ(dump.size(), 0x12000u);
    // Work RAM begins at 0x2000 in the dump, so its first long word, the frame count, is found
    // there. Its 0x10000 bytes make up the rest of the 0x12000.
    EXPECT_EQ(load_be32(&dump[0x2000]), 3u);

    answer("boss");
    send_command(CMD_SAVE_STATE_AS);
    play(5);
    answer("boss");
    send_command(CMD_LOAD_STATE_AS);
    EXPECT_EQ(headless_prompts.requests.back().filters[0].patterns, "*.sv*");
    EXPECT_EQ(work_ram_long(FRAMES), 3u);
}

TEST(SaveCommands, AGameIsRecordedFromItsStartAndPlayedBack) {
    start_app("[General]\nSwitch Full Screen=0\n");
    // The command asks twice, first for the game and then for the movie, and takes the answers in
    // that order.
    answer(journal());
    answer("run");
    send_command(CMD_OPEN_AND_RECORD);
    EXPECT_EQ(headless_prompts.requests.back().name, "game.mvr");
    EXPECT_EQ(find_menu_item(CMD_RECORD_MOVIE)->text, "Stop Record Input Movie");
    EXPECT_FALSE(find_menu_item(CMD_PLAY_MOVIE));
    input_scripted_buttons = PAD_MASK_UP;
    play(4);
    input_scripted_buttons = PAD_MASK_LEFT;
    play(4);
    const uint32_t hash = work_ram_long(HASH);
    // While a movie is being recorded, the same command stops it.
    send_command(CMD_RECORD_MOVIE);

    answer("absent");
    send_command(CMD_PLAY_MOVIE);
    EXPECT_EQ(osd_text, "Error opening movie file");

    // The keys do not reach the movie, nor do its SRAM and its pad types reach the player's files.
    pad_records[PAD_2].type = PAD_TYPE_SIX_BUTTON;
    answer("run");
    send_command(CMD_PLAY_MOVIE);
    EXPECT_EQ(find_menu_item(CMD_PLAY_MOVIE)->text, "Stop Input Movie");
    // Left is still scripted, yet the first four frames must come from the movie as Up, or the
    // hash would differ.
    play(8);
    send_command(CMD_SAVE_SRAM);
    send_command(CMD_SAVE_CONFIG);
    EXPECT_EQ(osd_text, "Playing movie");
    EXPECT_THAT(read_text(app_options.settings_file), testing::HasSubstr("P2.Type=1"));
    EXPECT_EQ(work_ram_long(HASH), hash);

    // The movie holds eight frames. The ninth ends it, and the scripted Left reaches the pad
    // again.
    play(1);
    EXPECT_EQ(find_menu_item(CMD_PLAY_MOVIE)->text, "Play Input Movie");
    EXPECT_EQ(pad_records[PAD_1].left, PAD_PRESSED);
    send_command(CMD_SAVE_SRAM);
    EXPECT_THAT(osd_text, testing::StartsWith("SRAM saved in "));
}

} // namespace
