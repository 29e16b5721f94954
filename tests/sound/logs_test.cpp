// The sound logs: WAV files that sox reads, GYM files that play back, and QDL files that decode.
#include "chips.h"

#include "base/files.h"
#include "base/text.h"
#include "common/folders.h"
#include "common/game.h"
#include "common/osd.h"
#include "platform/headless/audio.h"
#include "platform/headless/prompts.h"
#include "sound/gym.h"
#include "sound/qdl.h"
#include "sound/qdl_blocks.h"
#include "sound/wav_dump.h"
#include "support/folders.h"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Each test plays the chips through the helpers of chips.h while a logger writes to a scratch
// folder, then checks the finished file. WAV files are read back with sox, compressed QDL files
// with gzip, and GYM files with the program's own player, whose output a headless audio device
// records. The loggers share global state: the rate, the region, the loaded game and the last
// on-screen message. The order is therefore to set up the chips, start the log, run frames, stop
// the log and only then read it.
class sound_logs : public testing::Test {
protected:
    void SetUp() override {
        sound_dump_dir = scratch_dir() / "Dump";
        rom_name = "Game";
        current_game = &game_record;
        start_chips(22050);
        sound_restart_output();
    }

    static Path log_path(std::string_view ending) { return sound_dump_dir / ("Game_" + std::string(ending)); }

    // What a command prints for a log, whose name takes the place of its "%s".
    static Bytes output_of(std::string_view command, std::string_view ending) {
        const Path output = scratch_dir() / "output";
        const std::string line = text_fill(command, {"'" + log_path(ending).native() + "'"});
        EXPECT_EQ(std::system((line + " >'" + output.native() + "'").c_str()), 0) << line;
        return read_bytes(output);
    }

    static bool start_player(const Path& path) {
        // The player refuses to start while a game is loaded, so the fixture's game has to go
        // first. The path is queued as the answer to the file prompt.
        current_game = nullptr;
        headless_prompts.answers.push_back({path});
        headless_audio.recording = true;
        return gym_play_start();
    }
};

TEST_F(sound_logs, another_program_reads_the_mix_from_a_wav_dump) {
    sound_volume = 25;
    fm_play_sine(1);
    // The note goes to the left side alone, the side that listen returns and that is compared
    // below.
    fm_write(0xB4, 0x80);
    ASSERT_TRUE(wav_dump_start());
    EXPECT_FALSE(wav_dump_start());
    EXPECT_EQ(osd_text, "WAV sound is already dumping");
    const Signal live = listen(30);
    ASSERT_TRUE(wav_dump_stop());
    EXPECT_EQ(osd_text, "WAV dump stopped");

    EXPECT_EQ(text_of(output_of("sox --info -r %s", "000.wav")), "22050\n");
    // Dither is turned off with -D, since it would add noise and break the exact comparison.
    const Bytes left = output_of("sox -D %s -t s16 -L - remix 1", "000.wav");
    ASSERT_EQ(left.size(), 30 * 368 * 2u);
    // The file holds the mix scaled down by the headroom alone, so the volume of 25 set above must
    // not show in it.
    for (size_t i = 0; i < live.samples.size(); i++)
        ASSERT_EQ(int16_t(load_le16(&left[2 * i])), std::lround(live.samples[i] / SOUND_HEADROOM_GENESIS))
            << i;

    const Bytes file = read_bytes(log_path("000.wav"));
    EXPECT_EQ(load_le32(&file[4]), file.size() - 8);
    EXPECT_EQ(text_of(file).substr(36, 16), std::string_view("fact\4\0\0\0\0\0\0\0data", 16));
}

TEST_F(sound_logs, a_change_of_format_finishes_a_wav_dump_and_a_change_of_region_does_not) {
    wav_dump_start();
    run_frame();
    region_pal = true;
    md_sound_restart();
    run_frame();
    sound_stereo = 0;
    md_sound_restart();
    EXPECT_FALSE(wav_dumping);
    // One NTSC frame of 368 samples and one PAL frame of 441 make 809. The change to mono ended
    // the file before a third frame.
    EXPECT_EQ(text_of(output_of("sox --info -s %s", "000.wav")), "809\n");

    wav_dump_start();
    run_frame();
    wav_dump_stop();
    // The header takes 56 bytes, and a mono sample takes 2.
    EXPECT_EQ(read_bytes(log_path("001.wav")).size(), 56 + 441 * 2u);
}

TEST_F(sound_logs, a_full_disk_is_reported_and_ends_the_wav_dump_when_it_is_stopped) {
    wav_dump_start();
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small = {1000, limit.rlim_max};
    // Going over the limit raises this signal, which would end the process. When it is ignored,
    // the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    listen(10);
    // The message is emptied here, so that the one checked after the stop must be new.
    const std::string while_running = std::exchange(osd_text, "");
    const bool saved = wav_dump_stop();
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_EQ(while_running, "Error in WAV dumping");
    EXPECT_EQ(osd_text, "Error in WAV dumping");
    EXPECT_FALSE(saved || wav_dumping);
}

TEST_F(sound_logs, none_starts_without_a_folder_to_write_in) {
    // An ordinary file stands where the parent folder should be, so the dump folder cannot be
    // made.
    sound_dump_dir = write_scratch_file("file", "") / "Dump";
    EXPECT_FALSE(wav_dump_start());
    EXPECT_EQ(osd_text, "Error in WAV dumping");
    EXPECT_FALSE(gym_dump_start());
    qdl_log_start();
    EXPECT_FALSE(wav_dumping || gym_dumping || qdl_logging);
}

TEST_F(sound_logs, a_gym_log_has_the_voices_and_then_the_writes_that_matter) {
    // This comes before the log starts, so its value can reach the file only through the voices
    // written at the start.
    fm_write(0x131, 0x55);
    ASSERT_TRUE(gym_dump_start());
    for (const unsigned number : {0x24, 0x2A, 0x2B, 0x28, 0x28, 0x128, 0x1A0, 0x1A0})
        fm_write(number, 1);
    psg_write(0x9F);
    run_frame();
    ASSERT_TRUE(gym_dump_stop());

    const Bytes file = read_bytes(log_path("000.gym"));
    // Each part has 0x60 + 0x18 = 120 registers, and three more writes follow. At 3 bytes each
    // that is 729 bytes.
    const size_t voices = 3 * (2 * (0x60 + 0x18) + 3);
    EXPECT_THAT(std::span(file).subspan(6, 6), ElementsAre(1, 0x31, 0, 2, 0x31, 0x55));
    // Both key writes stay, even with the same value, while the second write of 0x1A0 is dropped.
    EXPECT_THAT(std::span(file).subspan(voices), ElementsAre(1, 0x28, 1, 1, 0x28, 1, 2, 0xA0, 1, 3, 0x9F, 0));
}

TEST_F(sound_logs, a_gym_log_plays_back_with_the_live_pitches) {
    fm_play_sine(5);
    gym_dump_start();
    listen(15);
    fm_key(5, 0);
    psg_play(0, 200);
    listen(15);
    gym_dump_stop();

    EXPECT_FALSE(gym_play_start()) << "A game is loaded.";
    // The log was made at NTSC speed, so the player must not take over the PAL setting left here.
    region_pal = true;
    ASSERT_TRUE(start_player(log_path("000.gym")));
    while (gym_play_pump()) {
    }
    EXPECT_FALSE(gym_playing);
    EXPECT_EQ(osd_text, "Stop playing GYM");

    const Signal played = signal_of(headless_audio.written, 22050, 2);
    EXPECT_EQ(played.samples.size(), 30 * 368u);
    // The note was keyed before the log began, so hearing it shows that the start of the file
    // restores it. The window ends just before the change at 0.25 seconds.
    EXPECT_NEAR(played.between(0, 0.24).pitch(), fm_hertz(), 0.1);
    EXPECT_NEAR(played.between(0.3, 0.5).pitch(), 3579545.0 / 6400, 0.5);
}

TEST_F(sound_logs, the_gym_player_outlasts_a_stalled_device_and_a_damaged_file) {
    // The file has two unknown bytes, each followed by the end of a frame, and breaks off inside a
    // register write. What remains is two silent frames.
    ASSERT_TRUE(start_player(write_scratch_file("odd.gym", Bytes{0x77, 0, 0xFF, 0, 1, 0x28})));
    headless_audio.stalled = true;
    for (int turn = 0; turn < 5; turn++)
        EXPECT_TRUE(gym_play_pump());
    headless_audio.stalled = false;
    while (gym_play_pump()) {
    }
    EXPECT_EQ(headless_audio.written, std::vector<int16_t>(2 * 368 * 2));
}

TEST_F(sound_logs, the_gym_player_gives_up_without_a_device) {
    headless_audio.present = false;
    EXPECT_FALSE(start_player(write_scratch_file("silent.gym", Bytes{0})));
    EXPECT_EQ(osd_text, "Can't initialise DirectSound");
    // The device is tried before the user is asked for a file.
    EXPECT_TRUE(headless_prompts.requests.empty());
}

TEST_F(sound_logs, a_qdl_log_holds_the_game_the_registers_and_the_writes) {
    game_record.name_overseas = "THE GAME";
    game_record.checksum = 0xBEEF;
    game_record.countries = "JUE";
    start_chips(22050, true);
    fm_write(0x140, 0x33);
    psg_play(1, 0x123);
    for (const int compress : {0, 1}) {
        qdl_compress = compress;
        // The first pass leaves other values in these registers. Unless they are put back, the
        // second log would start from a different state and not match the first.
        fm_write(0xA0, 0);
        fm_write(0x1A0, 0);
        fm_write(0x24, 0);
        qdl_log_start();
        // The repeated 0xA0 is left out. A second write to the same register of a part is shorter,
        // as F9 3 and FA 5 show, because it does not name the register again.
        for (const auto& [number, value] :
             {std::pair{0xA0, 1}, {0xA0, 1}, {0x1A0, 2}, {0xA0, 3}, {0x24, 4}, {0x1A0, 5}, {0x2A, 6}})
            fm_write(number, uint8_t(value));
        psg_write(0x9F);
        run_frame();
        qdl_log_finish();
    }

    const Bytes file = read_bytes(log_path("000.qdl"));
    EXPECT_EQ(output_of("gzip -dc <%s", "001.qdl"), file);
    EXPECT_THAT(std::span(file).first(20), ElementsAreArray(Bytes{'Q', 'D', 'L', 0, 1, 0, 0, 0, 0, 0, //
                                                                  0,   0,   0,   0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(load_le32(&file[36]), 1u);
    EXPECT_EQ(text_of(file).substr(48 + 83, 8), "THE GAME");
    EXPECT_EQ(load_le32(&file[48 + 148]), 0xBEEFu);
    EXPECT_EQ(text_of(file).substr(48 + 252, 3), "JUE");
    // The registers of part 0 lie at 336, those of part 1 at 592 and the PSG's at 848. The log
    // itself starts at 880.
    EXPECT_EQ(file[592 + 0x40], 0x33);
    EXPECT_EQ(file[336 + 0x2A], 0xFF) << "The DAC's samples are in the blocks.";
    EXPECT_EQ(load_le32(&file[848 + 8]), 0x123u);
    EXPECT_THAT(std::span(file).subspan(880),
                ElementsAreArray(
                    Bytes{0xF7, 0xA0, 1, 0xF8, 0xA0, 2, 0xF9, 3, 0xE4, 4, 0xFA, 5, 0xFB, 0x9F, 0xF0, 0xFF}));
}

TEST_F(sound_logs, a_qdl_log_stores_a_repeated_dac_sample_once) {
    const auto play_sample = [](int first_line, int base) {
        run_frame([=](int line) {
            if (line >= first_line && line < first_line + 3)
                fm_write(0x2A, uint8_t(base + line - first_line));
        });
        // This frame without a write is what ends the block, so that the next sample starts a new
        // one.
        run_frame();
    };
    qdl_compress = 0;
    fm_write(0x2B, 0x80);
    qdl_log_start();
    play_sample(258, 10);
    play_sample(5, 11);
    play_sample(259, 200);
    qdl_log_finish();

    // A block lasts until the end of the first frame without a write.
    Bytes expected;
    for (const auto& [length, base] : {std::pair{3 + 262, 10}, {2 + 262, 200}}) {
        append_le32(expected, length);
        // The rate is that of the lines: 262 * 60.
        append_le32(expected, 15720);
        // After the third write the DAC holds its value to the end of the block.
        for (int i = 0; i < length; i++)
            expected.push_back(uint8_t(base + std::min(i, 2)));
    }
    for (const uint8_t byte : {0xFC, 0, 0, 1, 2, 0xF0, 0xF0, 0xFC, 0, 0, 0, 5, 0xF0, 0xF0, //
                               0xFC, 0, 1, 1, 3, 0xF0, 0xF0, 0xFF})
        expected.push_back(byte);
    const Bytes file = read_bytes(log_path("000.qdl"));
    EXPECT_EQ(load_le32(&file[12]), 2u);
    EXPECT_EQ(Bytes(file.begin() + 880, file.end()), expected);
}

TEST(qdl_blocks, the_precision_says_which_blocks_are_alike_and_the_longer_is_kept) {
    struct Case {
        int precision;
        size_t longer_by;
        uint8_t higher_by;
        bool alike;
    };
    // At 20 the blocks must be equal, and lower values allow more: at 16 up to 3 samples in length
    // and 4 in height, at 12 up to 5 and 8.
    for (const auto& [precision, longer_by, higher_by, alike] : {Case{20, 0, 0, true},
                                                                 {20, 1, 0, false},
                                                                 {20, 0, 1, false},
                                                                 {16, 3, 4, true},
                                                                 {16, 4, 0, false},
                                                                 {16, 0, 5, false},
                                                                 {12, 5, 8, true},
                                                                 {12, 6, 0, false},
                                                                 {0, 7, 20, true},
                                                                 {0, 8, 0, false}}) {
        std::vector<QdlBlock> blocks = {{Bytes(10, 0), {1}}, {Bytes(10 + longer_by, higher_by), {2}}};
        EXPECT_THAT(qdl_merge_blocks(blocks, precision), ElementsAre(0, alike ? 0 : 1));
        // The second block takes the place of the first only if it is longer. At equal length the
        // first one stays.
        EXPECT_THAT(blocks[0].line_samples, ElementsAre(alike && longer_by ? 2 : 1));
    }
}

} // namespace
