// A CD game's states, backup RAM and movies from end to end: our demo disc, worked by the player's commands.
#include "common/folders.h"
#include "common/osd.h"
#include "common/screen.h"
#include "frontend/commands.h"
#include "machine/bus.h"
#include "machine/loader/loader.h"
#include "platform/headless/prompts.h"
#include "savedata/movie.h"
#include "savedata/settings.h"
#include "savedata/state.h"
#include "segacd/sub_bus.h"
#include "support/app.h"
#include "support/cd.h"
#include "support/folders.h"
#include "video/pacing.h"

#include <gtest/gtest.h>

namespace {

constexpr int BOOT_FRAMES = 150;

// The second cell of the backup RAM and of the RAM cartridge, and the cartridge's write switch.
constexpr uint32_t BRAM_CELL = 0xFE0003;
constexpr uint32_t CART_CELL = 0x600003;
constexpr uint32_t CART_SWITCH = 0x7FFFFF;

class CdSaves : public testing::Test {
protected:
    void SetUp() override {
        start_app("[General]\nSwitch Full Screen=0\n");
        show_message = 0; // It would be drawn into the picture.
        set_cd_bios(built_rom("cd_bios.bin"));
    }

    const Path disc = built_rom("cd_demo.iso");
};

void answer(const Path& name) {
    headless_prompts.answers.push_back({scratch_dir() / name});
}

// Returns all that a state holds of the machine afterwards.
Bytes play(int frames) {
    while (frames-- > 0)
        video_run_one_frame();
    return state_export();
}

// The program of each 68000 and what it works on: work RAM, and all of the add-on's block.
Bytes memories(const Bytes& state) {
    Bytes bytes(&state[9336], &state[74872]);
    append_bytes(bytes, ByteView(state).subspan(0x22500));
    return bytes;
}

// A state has none of the add-on's registers, so it is loaded where the drive has got as far.
TEST_F(CdSaves, AStateAndAMovieFromItTakeTheGameBack) {
    ASSERT_TRUE(rom_load_by_name(disc));
    const Bytes saved = play(BOOT_FRAMES);
    ASSERT_EQ(md_bus_read_word(0xA12024), 3) << "the demo runs, and has counted the tracks";
    state_preview_enabled = 0;
    send_command(CMD_QUICK_SAVE);
    EXPECT_TRUE(exists(state_dir / "VEXA CD DEMO.sv0"));
    answer("run");
    send_command(CMD_RECORD_MOVIE);
    const Bytes later = play(12);
    send_command(CMD_RECORD_MOVIE);
    ASSERT_TRUE(memories(later) != memories(saved));

    for (const int command : {CMD_QUICK_LOAD, CMD_PLAY_MOVIE}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(rom_load_by_name(disc));
        play(BOOT_FRAMES);
        for (uint32_t offset = 0; offset < 0x10000; offset++) {
            md_bus_write_byte(0xFF0000 + offset, 0xEE);
            scd_sub_write_byte(0x6000 + offset, 0xEE);
            scd_sub_write_byte(0x80000 + offset, 0xEE);
        }
        if (command == CMD_PLAY_MOVIE) answer("run");
        send_command(command);
        EXPECT_TRUE(memories(play(0)) == memories(saved));
        EXPECT_TRUE(memories(play(12)) == memories(later));
    }
}

TEST_F(CdSaves, AMovieFromTheStartReplaysAfterAReset) {
    answer(disc);
    answer("run");
    send_command(CMD_OPEN_AND_RECORD);
    const Bytes recorded = play(BOOT_FRAMES);
    const auto picture = screen_buffer;
    send_command(CMD_RECORD_MOVIE);
    play(7);

    answer("run");
    send_command(CMD_PLAY_MOVIE);
    EXPECT_TRUE(memories(play(BOOT_FRAMES)) == memories(recorded));
    EXPECT_TRUE(screen_buffer == picture);
    EXPECT_TRUE(movie_playing());
    play(1);
    EXPECT_FALSE(movie_playing());
}

TEST_F(CdSaves, BackupRamOutlivesResetsMoviesAndTheGame) {
    const Path brm = sram_dir / "VEXA CD DEMO.brm";
    const auto write_cells = [](uint8_t value) {
        scd_sub_write_byte(BRAM_CELL, value);
        md_bus_write_byte(CART_SWITCH, 1);
        md_bus_write_byte(CART_CELL, value + 1);
    };
    answer(disc);
    answer("run");
    send_command(CMD_OPEN_AND_RECORD);
    play(3);
    write_cells(0x51);
    send_command(CMD_HARD_RESET);

    answer("run");
    send_command(CMD_PLAY_MOVIE);
    ASSERT_TRUE(movie_playing());
    write_cells(0x61);
    send_command(CMD_SAVE_SRAM);
    EXPECT_FALSE(exists(brm));
    send_command(CMD_CLOSE_ROM);

    const Bytes file = read_bytes(brm);
    ASSERT_EQ(file.size(), 8192u + 65536);
    EXPECT_EQ(file[1], 0x51);
    EXPECT_EQ(file[8192 + 1], 0x52);
    EXPECT_FALSE(exists(sram_dir / "VEXA CD DEMO.srm"));

    ASSERT_TRUE(rom_load_by_name(disc));
    EXPECT_EQ(scd_sub_read_byte(BRAM_CELL), 0x51);
    EXPECT_EQ(md_bus_read_byte(CART_CELL), 0x52);
}

} // namespace
