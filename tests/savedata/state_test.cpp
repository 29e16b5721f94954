// Save states: their bytes, every version that loads, a game carried over, and files and disks that fail.
#include "journal.h"

#include "common/osd.h"
#include "common/screen.h"
#include "machine/bus.h"
#include "machine/loader/loader.h"
#include "machine/z80_bus.h"
#include "savedata/movie.h"
#include "savedata/settings.h"
#include "savedata/state.h"
#include "sound/psg.h"
#include "sound/ym2612.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/s32x.h"
#include "support/signal.h"
#include "vdp/dma.h"
#include "vdp/vdp.h"

#include <gmock/gmock.h>

#include <csignal>
#include <numeric>

#include <sys/resource.h>

namespace {

using testing::ElementsAre;

constexpr size_t BLOCK_SIZE = 140408;
constexpr size_t PREVIEW_SIZE = 9604;

M68kContext& cpu = m68k_main_context;

Path slot() {
    return scratch_dir() / "game.sv0";
}

void put(Bytes& state, size_t offset, const Bytes& bytes) {
    std::ranges::copy(bytes, state.begin() + offset);
}

Bytes slice(const Bytes& state, size_t offset, size_t size) {
    return {state.begin() + offset, state.begin() + offset + size};
}

Bytes save_plain() {
    compress_save_states = state_preview_enabled = 0;
    EXPECT_TRUE(state_save_file(slot()));
    return read_bytes(slot());
}

bool load(const Bytes& state) {
    return state_load_file(write_scratch_file("game.sv0", state));
}

TEST(State, HoldsEachChipAtItsOffset) {
    start_journal();
    cpu.d[1] = 0x11223344;
    cpu.a[7] = 0xFFFD00;
    cpu.inactive_sp = 0xFF8000;
    cpu.pc = 0x1234;
    cpu.sr = 0x2304;
    static_cast<Z80Registers&>(z80_context) = {0xA1,   0xF1, 0xB1C1, 0xD1E1, 0x8191, 0x1A1B, 0x2A2B, 0x3A3B,
                                               0x4A4B, 0xA2, 0xF2,   0xB2C2, 0xD2E2, 0x8292, 0x77};
    z80_context.iff1 = Z80_IFF_SET;
    z80_state = Z80_STATE_ENABLED;
    z80_bank_base = 0x128000;
    z80_ram[0x1FFF] = 0x5A;
    md_bus_write_word(0xFFFFFE, 0xCAFE);
    psg_write(0xA5);
    psg_write(0x12);
    ym2612_write(2, 0x30);
    ym2612_write(3, 0x71);
    for (const uint16_t word : {0x8114, 0x8F02, 0xC002, 0x0000})
        vdp_write_control(word);
    vdp_write_data_word(0x0E24);
    vdp_write_control(0x404E);
    vdp_write_control(0x0010);
    vdp_write_data_word(0x0123);

    // A long DMA from 0xFFFFFE to the last word of VRAM, whose time is still running.
    for (const uint16_t word : {0x9300, 0x9402, 0x95FF, 0x96FF, 0x977E, 0x7FFE, 0x0083})
        vdp_write_control(word);
    ASSERT_TRUE(vdp_status & VDP_STATUS_DMA);

    const Bytes state = save_plain();
    ASSERT_EQ(state.size(), BLOCK_SIZE);
    const std::pair<size_t, Bytes> fields[] = {
        {0, {'G', 'S', 'T', 0x40, 0xE0, 'F', 'M', '0', '1'}},
        {64, {0xFE, 0x7F, 0x83, 0, 0, 0, 0, 0, 0xFE, 0x03}},
        {80, {5, 0}},
        {100, {0x25, 0x01}},
        {132, {0x44, 0x33, 0x22, 0x11}},
        {188, {0, 0xFD, 0xFF, 0}},
        {200, {0x34, 0x12, 0, 0}},
        {208, {0x04, 0x23, 0, 0x80, 0xFF, 0, 0, 0xFD, 0xFF, 0}},
        {251, {0x14}},
        {269, {0, 0, 0xFF, 0x01, 0x7F}},
        {276, {0x24, 0x0E}},
        {480, {0x23, 0x01}},
        {484 + 0x130, {0x71}},
        {1028, {0xF1, 0xA1}},
        {1032, {0xC1, 0xB1}},
        {1036, {0xE1, 0xD1}},
        {1040, {0x91, 0x81}},
        {1044, {0x1B, 0x1A}},
        {1048, {0x2B, 0x2A}},
        {1052, {0x4B, 0x4A}},
        {1056, {0x3B, 0x3A}},
        {1060, {0xF2, 0xA2}},
        {1064, {0xC2, 0xB2}},
        {1068, {0xE2, 0xD2}},
        {1072, {0x92, 0x82}},
        {1076, {0x77}},
        {1078, {1, 0, 1, 1}},
        {1084, {0, 0x80, 0x12, 0}},
        {1140 + 0x1FFF, {0x5A}},
        {9336 + 0xFFFE, {0xCA, 0xFE}},
        {74872 + 0xFFFE, {0xCA, 0xFE}},
    };
    for (const auto& [offset, bytes] : fields)
        EXPECT_EQ(slice(state, offset, bytes.size()), bytes) << "at " << offset;
    EXPECT_FALSE(vdp_status & VDP_STATUS_DMA);
    EXPECT_EQ(osd_text, "STATE 0 SAVED");

    // All of it comes back into a console that has just been switched on. The FM chip's registers that were
    // never written come back as written ones.
    start_journal();
    ASSERT_TRUE(load(state));
    EXPECT_EQ(osd_text, "STATE 0 LOADED");
    Bytes again = save_plain();
    EXPECT_EQ(again[484 + 0x130], 0x71);
    put(again, 484, slice(state, 484, 512));
    EXPECT_TRUE(again == state);
}

TEST(State, EachVersionIsReadFromItsOwnPlaces) {
    Bytes state(152912);
    put(state, 64, {0x34, 0x52, 0x01, 0x00}); // Newer: VRAM writes. Older: the port's address.
    state[48] = state[68] = 0xFE;             // Only bit 0 says that a second word is awaited.
    put(state, 72, {0x00, 0x60});
    put(state, 60, {VDP_ACCESS_CRAM_WRITE});
    put(state, 96, {0x11, 0x01});
    put(state, 140472, {0x22, 0x02});
    put(state, 208, {0x00, 0x20, 0x78, 0x56, 0x34, 0x12});
    put(state, 1052, {0xCD, 0xAB});
    put(state, 1078, {0, 0xFF, 1, 1, 0, 0, 0, 0x80, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});

    constexpr int RUNNING = Z80_STATE_RUNNING, RESET = Z80_STATE_RESET;
    const struct {
        uint8_t version;
        VdpAccess access;
        uint16_t address;
        int z80_lines, z80_mode;
        bool z80_iff;
        uint32_t bank, tone, usp;
    } cases[] = {
        {0, VDP_ACCESS_VRAM_WRITE, 0x6000, 0, 1, false, 0x8000, 0x333, 0x12345678},
        {1, VDP_ACCESS_NONE, 0, RESET, 0, false, 0xFF8000, 0x333, 0},
        {2, VDP_ACCESS_CRAM_WRITE, 0x5234, RUNNING | RESET, 0, false, 0x10000, 0x222, 0},
        {3, VDP_ACCESS_CRAM_WRITE, 0x5234, RUNNING | RESET, 0, false, 0x10000, 0x222, 0x12345678},
        {4, VDP_ACCESS_VRAM_WRITE, 0x6000, RUNNING, 2, true, 0x8000, 0x111, 0x12345678},
        {5, VDP_ACCESS_VRAM_WRITE, 0x6000, 0, 1, false, 0x8000, 0x111, 0x12345678},
        {200, VDP_ACCESS_VRAM_WRITE, 0x6000, 0, 1, false, 0x8000, 0x111, 0x12345678},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(int(expected.version));
        start_journal();
        cpu.inactive_sp = 0;
        z80_state = Z80_STATE_ENABLED | RESET;
        psg_restore_registers({0x333});
        state[80] = expected.version;
        ASSERT_TRUE(load(state));

        EXPECT_FALSE(vdp_ctrl_pending);
        EXPECT_EQ(vdp_access_code, expected.access);
        EXPECT_EQ(vdp_port_address, expected.address);
        EXPECT_EQ(z80_state, Z80_STATE_ENABLED | expected.z80_lines);
        EXPECT_EQ(z80_context.im, expected.z80_mode);
        EXPECT_EQ(z80_context.iff2 != 0, expected.z80_iff);
        EXPECT_EQ(z80_context.pc, 0xABCD);
        EXPECT_EQ(z80_bank_base, expected.bank);
        EXPECT_EQ(psg_save_registers()[0], expected.tone);
        EXPECT_EQ(cpu.inactive_sp, expected.usp);
    }
}

TEST(State, OneBuiltByHandRunsWhateverTheConsoleWasDoing) {
    // It is stopped, has a DMA under way and is set up for another.
    start_journal();
    run_frames(2);
    for (const uint16_t word : {0x8174, 0x9410, 0x4000, 0x0080, 0x9410})
        vdp_write_control(word);
    ASSERT_TRUE(cpu.int_state[0] & M68K_MAIN_STOP_FLAG && vdp_status & VDP_STATUS_DMA);

    Bytes state(74874);
    put(state, 64, {0x00, 0x40, 0x80, 0x00}); // The words that started a DMA.
    state[80] = 5;
    put(state, 128, {0x42});
    put(state, 200, {0x00, 0x01, 0xFF, 0x00});
    put(state, 208, {0xFF, 0xFF});
    put(state, 251, {0x14});
    put(state, 270, {0x10});
    put(state, 9336 + 0x100, {0x11, 0xC0, 0x80, 0x00, 0x60, 0xFE}); // move.b d0,0xFF8000; bra.s *
    put(state, 74872, {0xBE, 0xEF});
    ASSERT_TRUE(load(state));

    EXPECT_EQ(cpu.sr, 0xA71F);
    EXPECT_EQ(load_host16(vdp_vram.data()), 0xBEEF);
    EXPECT_FALSE(vdp_status & VDP_STATUS_DMA);
    run_frames(1);
    EXPECT_EQ(work_ram_byte(0xFF8000), 0x42);

    // With a STOP before its PC, the same state waits.
    put(state, 9336 + 0xFC, {0x4E, 0x72, 0x27, 0x00});
    ASSERT_TRUE(load(state));
    run_frames(1);
    EXPECT_EQ(work_ram_byte(0xFF8000), 0);
}

// With the DAC on, a sample that the game wrote long ago still sounds.
TEST(State, TheDacGoesOnAtItsLevel) {
    const auto mean_level = [] {
        run_frames(1);
        return std::accumulate(sound_mix_left.begin(), sound_mix_left.begin() + sound_samples_per_frame,
                               0.0) /
               sound_samples_per_frame;
    };
    start_journal();
    for (const auto& [number, value] : {std::pair{0x2B, 0x80}, {0x2A, 0x20}}) {
        ym2612_write(0, number);
        ym2612_write(1, value);
    }
    EXPECT_EQ(mean_level(), (0x20 - 0x80) * 128);
    const Bytes state = save_plain();
    EXPECT_EQ(state[484 + 0x2A], 0x20);
    ASSERT_TRUE(load(state));
    EXPECT_EQ(mean_level(), (0x20 - 0x80) * 128);

    // An older state knows nothing of the sample, and plays its register's 0xFF.
    Bytes older = state;
    older[484 + 0x2A] = 0xFF;
    ASSERT_TRUE(load(older));
    EXPECT_EQ(mean_level(), (0xFF - 0x80) * 128);
}

// How loud each side of the mix is, half a second at a time: the left's root mean square, and the right's
// spread about its mean, so that a DAC that is stuck on one sample counts as silent.
std::vector<std::pair<double, double>> loudness(int halves) {
    std::vector<std::pair<double, double>> levels;
    for (int half = 0; half < halves; half++) {
        Signal left, right;
        for (int frame = 0; frame < 30; frame++) {
            run_frames(1);
            left.samples.insert(left.samples.end(), sound_mix_left.begin(),
                                sound_mix_left.begin() + sound_samples_per_frame);
            right.samples.insert(right.samples.end(), sound_mix_right.begin(),
                                 sound_mix_right.begin() + sound_samples_per_frame);
        }
        const double mean = std::reduce(right.samples.begin(), right.samples.end()) / right.samples.size();
        for (double& sample : right.samples)
            sample -= mean;
        levels.emplace_back(left.rms(), right.rms());
    }
    return levels;
}

// A note that was keyed long ago and a DAC that is only written go on after a load as they would have gone
// on without it: the envelope where it was, the DAC's register still selected.
TEST(State, TheMusicGoesOnWhereItWas) {
    const auto play = [] {
        start_game(built_rom("tests/held_note.gen"));
        run_frames(60);
    };
    play();
    const auto uninterrupted = loudness(6);
    // The note sinks through its sustain, so each half second has a level of its own.
    EXPECT_LT(uninterrupted.back().first, 0.5 * uninterrupted.front().first);

    play();
    const Bytes state = save_plain();
    run_frames(30);
    ASSERT_TRUE(load(state));
    const auto resumed = loudness(6);
    for (size_t half = 0; half < resumed.size(); half++) {
        SCOPED_TRACE(half);
        EXPECT_NEAR(resumed[half].first, uninterrupted[half].first, 0.05 * uninterrupted[half].first);
        EXPECT_NEAR(resumed[half].second, uninterrupted[half].second, 0.05 * uninterrupted[half].second);
    }

    // A state without the chip's running state, as older ones are, loads as it always did: the chip starts
    // again from its registers, which press the last key once more, and neither register latch is set.
    Bytes older = state;
    std::fill_n(older.begin() + 5, 4, 0);
    play();
    ASSERT_TRUE(load(older));
    const auto restarted = loudness(6);
    EXPECT_GT(restarted[0].first, 1.3 * uninterrupted[0].first);
    EXPECT_LT(restarted[0].second, 1);
}

TEST(State, AGameGoesOnInANewProcessAsIfNothingHadHappened) {
    const auto run_on = [] {
        run_frames(20);
        md_bus_write_byte(JOURNAL_SRAM_SEEN, 0); // SRAM is no part of a state.
        Bytes seen(md_ram.begin(), md_ram.end());
        for (const uint16_t pixel : screen_buffer)
            append_le16(seen, pixel);
        return seen;
    };
    const auto play_and_save = [&] {
        start_journal();
        run_frames(37);
        state_preview_enabled = 0;
        EXPECT_TRUE(state_save_file(slot()));
        write_scratch_file("uninterrupted", run_on());
    };
    ASSERT_EQ(in_new_process(play_and_save), 0);

    start_journal();
    ASSERT_TRUE(state_load_file(slot()));
    EXPECT_TRUE(run_on() == read_bytes(scratch_dir() / "uninterrupted"));
    EXPECT_EQ(work_ram_long(JOURNAL_FRAMES), 57u);
}

TEST(State, ThePreviewFollowsEitherKindOfFileAndCostsAFrame) {
    start_journal();
    run_frames(5);
    for (const int compressed : {0, 1}) {
        const Bytes plain = save_plain();
        compress_save_states = compressed;
        state_preview_enabled = 1;
        ASSERT_TRUE(state_save_file(slot()));
        EXPECT_EQ(work_ram_long(JOURNAL_FRAMES), 6u);

        const Bytes file = read_bytes(slot());
        EXPECT_THAT(slice(file, file.size() - PREVIEW_SIZE, 4), ElementsAre('P', 'V', 'W', 0));
        EXPECT_TRUE((compressed ? gunzip(slot()) : slice(file, 0, file.size() - PREVIEW_SIZE)) == plain);
        ASSERT_TRUE(state_load_file(slot()));
        EXPECT_EQ(work_ram_long(JOURNAL_FRAMES), 5u);
    }
}

TEST(State, DuringAMovieThePreviewShrinksThePictureThatIsThere) {
    start_journal();
    run_frames(1);
    ASSERT_TRUE(movie_start_recording(scratch_dir() / "movie", false));
    const auto preview_pixel = [](int row, int column) {
        EXPECT_TRUE(state_save_file(slot()));
        const Bytes file = read_bytes(slot());
        return load_le16(&file[file.size() - 9600 + 2 * (row * 80 + column)]);
    };

    rgb555_mode = true;
    screen_buffer.fill(0x7FFF);
    EXPECT_EQ(preview_pixel(59, 79), 2 * (0x7FFF >> 1 & 0x7BCF));

    // The last sample of a block, at the foot of its first column, makes half of the result.
    screen_buffer.fill(0);
    screen_line(11)[20] = 0x041E; // Its trace of red must not turn up as green.
    EXPECT_EQ(preview_pixel(2, 5), 0x000F);
    vdp_set_register(VDP_REG_MODE4, 0);
    EXPECT_EQ(preview_pixel(2, 4), 0x000F);
    EXPECT_EQ(work_ram_long(JOURNAL_FRAMES), 1u);
}

TEST(State, AFileThatGivesNothingLeavesTheMachineAlone) {
    start_journal();
    run_frames(3);
    state_preview_enabled = 0;
    ASSERT_TRUE(state_save_file(slot()));
    const Bytes packed = read_bytes(slot());
    Bytes wrong_checksum = packed;
    wrong_checksum[packed.size() - 6] ^= 1;

    run_frames(1);
    const Bytes before = state_export();
    osd_text.clear();
    for (const Bytes& file : {Bytes(), slice(packed, 0, packed.size() / 2), wrong_checksum})
        EXPECT_FALSE(load(file));
    EXPECT_FALSE(state_load_file(scratch_dir()));
    EXPECT_FALSE(state_load_file(scratch_dir() / "absent"));
    EXPECT_TRUE(state_export() == before);
    EXPECT_EQ(osd_text, "");

    rom_close();
    EXPECT_FALSE(load(packed));
}

TEST(State, AFailedOrKilledSaveLeavesTheOldFile) {
    start_journal();
    const Bytes old_file = save_plain();
    run_frames(1);

    osd_text.clear();
    state_preview_enabled = 1;
    EXPECT_FALSE(state_save_file(slot() / "below a file"));
    EXPECT_EQ(work_ram_long(JOURNAL_FRAMES), 1u) << "no frame is run for its preview";
    with_full_disk([] { EXPECT_FALSE(state_save_file(slot())); });
    EXPECT_EQ(osd_text, "");
    EXPECT_THAT(scratch_files(), ElementsAre("game.gen", "game.sv0"));

    const int status = in_new_process([] {
        const rlimit half = {BLOCK_SIZE / 2, BLOCK_SIZE / 2};
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        setrlimit(RLIMIT_FSIZE, &half);
        state_save_file(slot());
    });
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(read_bytes(slot()) == old_file);
}

TEST(State, EachConsoleHasItsOwnBlocksInFilesAndMovies) {
    const struct {
        const char* game;
        const char* extension;
        std::string_view magic;
        size_t size;
    } consoles[] = {
        {"demo.sms", ".ms0", "MST", 25520},
        {"demo.gg", ".ms0", "MST", 25520},
        {"demo.gen", ".sv0", "GST", BLOCK_SIZE},
        {"demo.32x", ".sv0", "GST", 0xA4F00},
    };
    use_our_32x_boot_roms();
    for (const auto& [game, extension, magic, size] : consoles) {
        SCOPED_TRACE(game);
        start_game(built_rom(game));
        EXPECT_EQ(state_make_file_name().extension(), extension);
        run_frames(30);
        const Bytes state = save_plain();
        EXPECT_EQ(state.size(), size);
        EXPECT_TRUE(text_of(state).starts_with(magic));

        ASSERT_TRUE(movie_start_recording(scratch_dir() / "movie", true));
        movie_stop();
        run_frames(5);
        const auto picture = screen_buffer;

        start_game(built_rom(game));
        run_frames(15); // A 32X's state does not hold all that its boot ROMs set up.
        ASSERT_TRUE(load(state));
        run_frames(5);
        EXPECT_TRUE(screen_buffer == picture);
        ASSERT_TRUE(movie_start_playback(scratch_dir() / "movie"));
        run_frames(5);
        EXPECT_TRUE(screen_buffer == picture);
        movie_stop();
    }
}

TEST(State, AnyBytesLoadAndRun) {
    start_journal();
    unsigned seed = 0;
    for (const size_t size : {size_t(81), size_t(1100), BLOCK_SIZE, size_t(400000)}) {
        for (uint8_t version = 0; version <= 5; version++) {
            Bytes state = noise(size, ++seed);
            state[80] = version;
            if (size > 202) state[202] = 0xFF;                 // The 68000 runs the noise in work RAM.
            if (seed % 2) put(state, 5, {'F', 'M', '0', '1'}); // So does the FM chip, from where it stood.
            ASSERT_TRUE(load(state));
            run_frames(2);
        }
    }
}

} // namespace
