// Movies: their bytes, what they do to a cartridge that hashes its pad, and the player's SRAM meanwhile.
#include "journal.h"

#include "common/game.h"
#include "common/hooks.h"
#include "common/osd.h"
#include "machine/bus.h"
#include "machine/loader/consoles.h"
#include "machine/loader/loader.h"
#include "machine/pads.h"
#include "platform/headless/clock.h"
#include "savedata/battery.h"
#include "savedata/movie.h"
#include "savedata/settings.h"
#include "savedata/state.h"
#include "segacd/backup_ram.h"
#include "support/console.h"
#include "support/folders.h"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::ElementsAre;

Path movie() {
    return scratch_dir() / "movie";
}

// Pad 1 has six buttons.
Bytes header(uint32_t flags, uint32_t frames, uint32_t state_length = 0, uint32_t sram_length = 0) {
    // The magic and eight little-endian fields make 36 bytes. The version is at 4, the frame count
    // at 12 and the two lengths at 28 and 32, where other tests read or change them. In the flags,
    // bit 0 goes with a state and bit 2 with SRAM.
    Bytes bytes = {'V', 'M', 'V', 0};
    for (const uint32_t field : {1u, flags, frames, 60u, 1u, 0u, state_length, sram_length})
        append_le32(bytes, field);
    return bytes;
}

// `first` is a copy, so a header can be extended without changing the caller's.
Bytes operator+(Bytes first, const Bytes& second) {
    append_bytes(first, second);
    return first;
}

bool start_playing(const Bytes& file) {
    // The same file is written over each time, so a test has one handmade movie at a time.
    return movie_start_playback(write_scratch_file("movie", file));
}

// The header, the state and the SRAM.
size_t opening_size(const Bytes& movie) {
    return 36 + load_le32(&movie[28]) + load_le32(&movie[32]);
}

// Returns the number of frames.
int play_to_the_end() {
    int frames = 0;
    // movie_play_frame puts the next record on the pads, so it must come before the frame that
    // reads them. It returns false once the movie has ended.
    for (; movie_play_frame(); frames++)
        run_frames(1);
    return frames;
}

TEST(Movie, OneWrittenByHandDrivesThePad) {
    // Up, Down, Left, Right, A, B, C, Start, then X, Y, Z, Mode: where the cartridge puts each.
    constexpr int PLACES[] = {0, 1, 2, 3, 6, 4, 5, 7, 10, 9, 8, 11};
    Bytes file = header(0, 12);
    uint32_t hash = 0;
    for (int button = 0; button < 12; button++) {
        // A pressed button is a 0 bit. The first byte holds pad 1's first eight buttons, the
        // second pad 2's, and the low half of the third pad 1's last four: X, button 8, gives FF
        // FF FE.
        file = file + Bytes{uint8_t(~(1 << button)), 0xFF, uint8_t(~(1 << button >> 8))};
        // The cartridge's own hash: rotate by 5, then add the 12 pad bits as it reads them. A,
        // button 4, is at place 6, so its frame adds 0xFBF.
        hash = std::rotl(hash, 5) + (0xFFF ^ 1 << PLACES[button]);
    }

    start_journal();
    // The expected hash starts from 0, so these frames would spoil it if playback did not start
    // the cartridge afresh.
    run_frames(9);
    ASSERT_TRUE(start_playing(file));
    EXPECT_EQ(osd_text, "Playing movie");
    EXPECT_EQ(play_to_the_end(), 12);
    EXPECT_EQ(work_ram_long(JOURNAL_HASH), hash);
    EXPECT_EQ(osd_text, "Movie stoped");
    // The movie set six buttons and its last record pressed Mode; both must be gone from the pad
    // afterwards.
    EXPECT_EQ(pad_records[PAD_1].type, 0);
    EXPECT_EQ(pad_records[PAD_1].mode, PAD_RELEASED);
}

TEST(Movie, EndsWithItsCountOrItsRecords) {
    start_journal();
    // Eleven bytes hold three whole records and two spare bytes. A count of 0 still plays one
    // frame, and 0xFFFFFFFF, the count of an unfinished movie, plays until the records run out.
    for (const auto& [count, frames] : {std::pair{0u, 1}, {2, 2}, {0xFFFFFFFF, 3}}) {
        ASSERT_TRUE(start_playing(header(0, count) + Bytes(11)));
        EXPECT_EQ(play_to_the_end(), frames);
    }
}

TEST(Movie, ARecordingReplaysToTheSameRam) {
    for (const bool from_state : {false, true}) {
        start_journal();
        run_frames(from_state ? 25 : 0);
        compress_movies = from_state;
        pad_records[PAD_1].type = PAD_TYPE_SIX_BUTTON;
        ASSERT_TRUE(movie_start_recording(movie(), from_state));
        // Left is in a record's first byte and Z in its third, so both parts are put to use.
        for (const uint8_t keys : noise(30, 1)) {
            pad_records[PAD_1].left = keys & 1;
            pad_records[PAD_1].z = keys >> 7;
            // The pads are recorded before the frame runs, in the order in which playback sets
            // them.
            movie_record_frame();
            run_frames(1);
        }
        const auto recorded_ram = md_ram;

        // The machine moves on and the pad loses its six buttons, so playback has to bring back
        // both for the RAM to match.
        run_frames(7);
        pad_records[PAD_1].type = 0;
        ASSERT_TRUE(movie_start_playback(movie())); // This finishes the recording first.
        EXPECT_EQ(play_to_the_end(), 30);
        EXPECT_TRUE(md_ram == recorded_ram) << from_state;
    }
}

TEST(Movie, WithAnAdapterHoldsAllEightPads) {
    start_journal();
    run_frames(2);
    pad_records[PAD_1].type = PAD_TYPE_SIX_BUTTON;
    pad_records[PAD_2].type = PAD_TYPE_TEAM_PLAYER;
    pad_records[PAD_2].start = pad_records[PAD_1B].up = pad_records[PAD_1C].x = PAD_PRESSED;
    pad_records[PAD_1D].mode = pad_records[PAD_2B].a = pad_records[PAD_2D].c = PAD_PRESSED;
    // Each three bytes hold two pads: the first eight buttons of one, then of the other, then the
    // last four of both, the first pad's in the low half. The pairs are 1 and 2, 1B and 1C, 1D and
    // 2B, 2C and 2D. So 1C's X is bit 4 of the sixth byte, 0xEF, and 1D's Mode is bit 3 of the
    // ninth, 0xF7. The SRAM bytes 0, 2 are the journal's count of the two frames run.
    Bytes expected = header(7, 1, 140408, 2) + state_export() + Bytes{0, 2} +
                     Bytes{0xFF, 0x7F, 0xFF, 0xFE, 0xFF, 0xEF, 0xFF, 0xEF, 0xF7, 0xFF, 0xBF, 0xFF};
    expected[21] = 0x10;

    // No frame runs while recording, so both passes must give the same bytes.
    for (const int compressed : {0, 1}) {
        compress_movies = compressed;
        ASSERT_TRUE(movie_start_recording(movie(), true));
        movie_record_frame();
        movie_stop();
        EXPECT_EQ(osd_text, "Stop movie record");
        EXPECT_TRUE((compressed ? gunzip(movie()) : read_bytes(movie())) == expected);
    }

    const auto recorded = pad_records;
    // With the pads cleared, types and buttons alike must come from the file.
    pad_records = {};
    ASSERT_TRUE(movie_start_playback(movie()) && movie_play_frame());
    EXPECT_EQ(std::memcmp(&pad_records, &recorded, sizeof recorded), 0);
}

TEST(Movie, PlaysOnItsOwnSramHoweverItEnds) {
    const std::function<void()> endings[] = {
        play_to_the_end,
        movie_stop,
        console_reset,
        rom_close,
        [] { start_playing({}); },
        [] { save_data_hooks.bram_save(); }, // A change of disc.
    };
    for (const auto& end : endings) {
        // 0 stands for a movie without SRAM, which must start from an empty one and not from the
        // player's.
        for (const uint8_t movies_counter : {0, 200}) {
            rom_close();
            write_scratch_file("game.srm", Bytes{9, 50, 9, 9});
            start_journal();
            // This makes the player's counter 51, the value that must reach the file in the end.
            run_frames(1); // The player has got further than the file.
            bram_load();
            scd_bram[0] = scd_bram_cart[0] = 1;

            const Bytes opening = movies_counter ? header(4, 3, 0, 2) + Bytes{0, 200} : header(0, 3);
            ASSERT_TRUE(start_playing(opening + Bytes(9)) && movie_play_frame());
            run_frames(1);
            scd_bram[0] = scd_bram_cart[0] = 2;
            // The cartridge has counted one frame on from the movie's SRAM, not from the player's
            // 51.
            EXPECT_EQ(work_ram_byte(JOURNAL_SRAM_SEEN), movies_counter + 1);
            // The movie brings two bytes at most, and the rest is cleared: the player's 9 must not
            // show through.
            EXPECT_EQ(sram_buffer[3], 0);
            // While a movie plays, saving is refused, or its SRAM would replace the player's
            // files.
            EXPECT_FALSE(sram_save() || bram_save());

            end();
            EXPECT_FALSE(movie_playing());
            // Both backup RAMs are back at 1, without the 2 written during the movie.
            EXPECT_EQ(scd_bram[0] + scd_bram_cart[0], 2);
            rom_close();
            EXPECT_THAT(read_bytes(scratch_dir() / "game.srm"), ElementsAre(9, 51, 9, 9));
        }
    }
}

TEST(Movie, ABadOneIsRefusedBeforeAnythingChanges) {
    start_journal();
    run_frames(3);
    const Bytes before = state_export();
    Bytes other_version = header(0, 1);
    other_version[4] = 2;

    // A state must have exactly the console's size, 140408, and SRAM at most 65536 bytes. Lengths
    // that are right are refused too if the file ends one byte early.
    const Bytes files[] = {
        {},
        {'V', 'M', 'V', 0, 1, 0, 0, 0},
        noise(5000, 1),
        other_version,
        header(1, 1, 140407) + Bytes(200000),
        header(1, 1, 0xFFFFFFFF) + Bytes(200000),
        header(1, 1, 140408) + Bytes(140407),
        header(4, 1, 0, 65537) + Bytes(200000),
        header(5, 1, 140408, 16) + Bytes(140408 + 15),
    };
    // The index in the message tells which file was accepted.
    for (const Bytes& file : files)
        EXPECT_FALSE(start_playing(file) || movie_playing()) << &file - files;
    EXPECT_TRUE(state_export() == before);
    EXPECT_EQ(sram_buffer[1], 3);

    // The largest SRAM allowed, with noise for a state. 210000 - 140408 - 65536 leaves 4056 bytes,
    // far more than five records need, so the count ends it.
    ASSERT_TRUE(start_playing(header(7, 5, 140408, 65536) + noise(210000, 2)));
    EXPECT_EQ(play_to_the_end(), 5);
}

TEST(Movie, TheOldFileStaysUntilTheNewOneIsWhole) {
    start_journal();
    // The first target lies below a plain file and the second is itself a folder, so neither can
    // be written.
    EXPECT_FALSE(movie_start_recording(scratch_dir() / "game.gen" / "movie", true));
    EXPECT_FALSE(movie_start_recording(scratch_dir(), true));

    compress_movies = 1;
    write_scratch_file("movie", "the best run so far");
    ASSERT_TRUE(movie_start_recording(movie(), true));
    movie_record_frame();
    // The recording was opened while there was room, so it is the finishing that fails.
    with_full_disk(movie_stop);
    EXPECT_FALSE(movie_recording());
    EXPECT_EQ(osd_text, "Error creating movie file");
    EXPECT_EQ(read_text(movie()), "the best run so far");
    // A target without an extension gets .mvz for its unfinished copy when compressing, and .mvr
    // otherwise. A target's own extension is kept.
    EXPECT_THAT(scratch_files(), ElementsAre("game.gen", "movie", "movie.unfinished_000.mvz"));

    // A file that cannot be replaced leaves the whole recording in the unfinished movie, under the next
    // number.
    ASSERT_TRUE(movie_start_recording(movie(), true));
    movie_record_frame();
    movie_record_frame();
    // A folder in the target's place makes the final replacement fail.
    remove(movie());
    create_directory(movie());
    movie_stop();
    EXPECT_EQ(osd_text, "Error creating movie file");
    const Path unfinished = scratch_dir() / "movie.unfinished_001.mvz";
    ASSERT_TRUE(movie_start_playback(unfinished));
    EXPECT_EQ(play_to_the_end(), 2);
    for (const Path& path : {movie(), unfinished, scratch_dir() / "movie.unfinished_000.mvz"})
        remove(path);
}

// While a movie records, its unfinished copy is kept on the disk, and it replaces the old file at the stop.
TEST(Movie, AnUnfinishedCopyIsSavedEverySecond) {
    for (const int compressed : {0, 1}) {
        start_journal();
        compress_movies = compressed;
        const Path target = write_scratch_file("run.mvr", "the best run so far");
        const Path unfinished = scratch_dir() / "run.unfinished_000.mvr";
        pad_records[PAD_1].type = PAD_TYPE_SIX_BUTTON;
        Bytes saved;
        const auto records_saved = [&] {
            saved = compressed ? gunzip(unfinished) : read_bytes(unfinished);
            EXPECT_EQ(load_le32(&saved[12]), 0xFFFFFFFF) << "The frame count of an unfinished movie";
            // Dividing by 3.0 lets a record that is cut short show up as a fraction.
            return (saved.size() - opening_size(saved)) / 3.0;
        };

        ASSERT_TRUE(movie_start_recording(target, false));
        EXPECT_EQ(records_saved(), 0);
        for (int frame = 1; frame <= 60; frame++) {
            movie_record_frame();
            headless_clock_advance(20'000);
            // Frame 51 is recorded at 50 * 20 ms = 1 s, which makes a save due, and that save
            // includes it. The next is due at 2 s, beyond this loop.
            EXPECT_EQ(records_saved(), frame < 51 ? 0 : 51) << frame;
        }
        movie_save_progress(); // As while the game is paused.
        // The clock stands at 1.2 s, just 0.2 s after the last save, so nothing is written.
        EXPECT_EQ(records_saved(), 51);
        headless_clock_advance(1'000'000);
        movie_save_progress();
        EXPECT_EQ(records_saved(), 60);

        EXPECT_EQ(read_text(target), "the best run so far");
        movie_stop();
        // The finished movie differs from the last unfinished copy in its frame count alone.
        store_le32(&saved[12], 60);
        EXPECT_TRUE(std::ranges::equal(std::span(saved).last(180), Bytes(180, 0xFF)));
        EXPECT_TRUE((compressed ? gunzip(target) : read_bytes(target)) == saved) << compressed;
        EXPECT_FALSE(exists(unfinished));
    }
}

// The file's entry in its folder reaches the disk with the opening, so that a power cut cannot lose it.
TEST(Movie, AnUnfinishedCopyIsOnTheDiskFromTheStart) {
    start_journal();
    compress_movies = 0;
    // The recorded paths come from the system's links to open files, which are already resolved,
    // so the folder must be too.
    const Path folder = std::filesystem::canonical(scratch_dir());
    // Drops what was synced before the recording.
    take_synced_paths();
    ASSERT_TRUE(movie_start_recording(movie(), false));
    EXPECT_THAT(take_synced_paths(), ElementsAre(folder / "movie.unfinished_000.mvr", folder));
    movie_stop();
}

// The recording goes on in a process of its own, which is killed some time after its third second.
TEST(Movie, ARecordingThatIsKilledPlaysToItsLastSecond) {
    constexpr int LAST_SAVED_FRAME = 150; // At 50 frames a second, saved every second from the start.
    start_journal();
    run_frames(5);
    pad_records[PAD_1].type = PAD_TYPE_SIX_BUTTON;
    // Fixed noise, so the parent can press the same buttons as the child without being told.
    const Bytes buttons = noise(100'000, 3);
    const auto press = [&](int frame) {
        pad_records[PAD_1].right = buttons[frame] & 1;
        pad_records[PAD_1].x = buttons[frame] >> 1 & 1;
    };

    for (const int compressed : {0, 1}) {
        compress_movies = compressed;
        const Path target = write_scratch_file("run.mvz", "the best run so far");
        const Path unfinished = scratch_dir() / "run.unfinished_000.mvz";
        int pipe_ends[2];
        ASSERT_EQ(pipe(pipe_ends), 0);
        const pid_t child = fork();
        if (child == 0) {
            if (!movie_start_recording(target, true)) _exit(1);
            for (int frame = 0;; frame++) {
                // The child may run for long before it is killed, so the index wraps round.
                press(frame % buttons.size());
                movie_record_frame();
                run_frames(1);
                // The clock stops at 150 * 20 ms = 3 s. Frame 150 is saved then, and no later save
                // falls due, so the file holds 151 records however late the kill comes.
                if (frame < LAST_SAVED_FRAME) headless_clock_advance(20'000);
                if (frame == LAST_SAVED_FRAME) std::ignore = write(pipe_ends[1], "!", 1);
            }
        }
        // With the parent's writing end closed, the read returns 0 if the child dies early,
        // instead of waiting for ever.
        close(pipe_ends[1]);
        char signal = 0;
        EXPECT_EQ(read(pipe_ends[0], &signal, 1), 1);
        close(pipe_ends[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        EXPECT_EQ(read_text(target), "the best run so far");
        const Bytes saved = compressed ? gunzip(unfinished) : read_bytes(unfinished);
        ASSERT_GE(saved.size(), 36u);
        EXPECT_EQ(saved.size(), opening_size(saved) + 3 * (LAST_SAVED_FRAME + 1));

        const Bytes start = state_export();
        // The parent's machine still stands where the fork left it, so running the same frames
        // here gives the hash to expect.
        for (int frame = 0; frame <= LAST_SAVED_FRAME; frame++) {
            press(frame);
            run_frames(1);
        }
        const uint32_t hash = work_ram_long(JOURNAL_HASH);
        ASSERT_TRUE(movie_start_playback(unfinished));
        EXPECT_EQ(play_to_the_end(), LAST_SAVED_FRAME + 1);
        EXPECT_EQ(work_ram_long(JOURNAL_HASH), hash) << compressed;
        // Otherwise the next pass would get the number 001.
        std::filesystem::remove(unfinished);
    }
}

} // namespace
