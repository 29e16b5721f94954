// The add-on as a whole: our demo disc from each kind of source, starts and resets that fail, and the frame.
#include "common/console.h"
#include "common/game.h"
#include "common/hooks.h"
#include "common/screen.h"
#include "machine/bus.h"
#include "machine/loader/consoles.h"
#include "machine/loader/loader.h"
#include "machine/region.h"
#include "platform/headless/prompts.h"
#include "segacd/cdd.h"
#include "segacd/memory.h"
#include "segacd/pcm.h"
#include "segacd/settings.h"
#include "segacd/sub_bus.h"
#include "support/cd.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/host.h"
#include "vdp/vdp.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

enum class Source { ISO, BIN, DRIVE };

// The parameters are where the disc comes from and whether perfect sync is on, which makes six
// runs.
class CdDemo : public testing::TestWithParam<std::tuple<Source, bool>> {};

// The BIOS reads the first sector itself and has the main 68000 read the next two. The rest goes by DMA.
TEST_P(CdDemo, BootsWithEverySectorIntact) {
    const auto [source, perfect_sync] = GetParam();
    cd_perfect_sync = perfect_sync;
    set_cd_bios(built_rom("cd_bios.bin"));
    const Bytes iso = read_bytes(built_rom("cd_demo.iso"));
    SimulatedDrive drive(iso);
    power_on_consoles();
    // The ISO is opened where it was built, beside its audio files, and so has three tracks. The
    // BIN lies in the scratch folder with one copied file and has two.
    if (source == Source::ISO) start_game(built_rom("cd_demo.iso"));
    if (source == Source::BIN) {
        // The copy must be there before the image starts, since the tracks are looked up when the
        // disc is opened.
        std::filesystem::copy(built_rom("cd_demo 02.mp3"), scratch_dir() / "demo2.mp3");
        start_game_image(make_bin(iso), "demo.bin");
    }
    ASSERT_TRUE(source != Source::DRIVE || rom_boot_cd());
    EXPECT_EQ(test_host.system_name + ": " + test_host.game_name, "SegaCD: VEXA CD DEMO");

    const auto shown_track = [] { return md_bus_read_word(0xA12022); };
    // The demo shows the playing track in this word. Waiting for track 2 means that loading is
    // over, and the limit of 3000 frames keeps a failed boot from hanging the test.
    for (int frame = 0; frame < 3000 && shown_track() != 2; frame++)
        record_frames(1, SimulatedDrive::let_it_work);
    ASSERT_EQ(shown_track(), 2);
    EXPECT_EQ(md_bus_read_word(0xA12024), source == Source::ISO ? 3 : 2) << "the last track";

    const auto on_disc = [&](size_t sector, size_t size) {
        return Bytes(&iso[sector * 2048], &iso[sector * 2048 + size]);
    };
    const size_t sub_program_size = read_bytes(built_rom("parts/cd_sub.bin")).size();
    // The first 2048 bytes of the assets are sector 5, which goes to wave RAM. The artwork is the
    // rest, from sector 6 on.
    const size_t artwork_size = read_bytes(built_rom("parts/cd_assets.bin")).size() - 2048;
    // Where the BIOS puts the first sector is its own affair, so the sector is searched for in the
    // whole area below 0x6000.
    EXPECT_NE(text_of(console_bytes(scd_prg_ram, 0, 0x6000)).find(text_of(on_disc(0, 2048))),
              std::string::npos);
    EXPECT_EQ(console_bytes(md_ram, 0, 4096), on_disc(1, 4096));
    EXPECT_EQ(console_bytes(scd_prg_ram, 0x6000, sub_program_size), on_disc(3, sub_program_size));
    EXPECT_EQ(Bytes(&pcm_wave_ram[0], &pcm_wave_ram[2048]), on_disc(5, 2048));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both large arrays.
    EXPECT_TRUE(console_bytes(scd_word_ram, 0, artwork_size) == on_disc(6, artwork_size));

    // With the PCM chip muted, the loudness below has to come from the disc's audio track.
    pcm_enabled = 0;
    EXPECT_GT(record_frames(30, SimulatedDrive::let_it_work).rms(), 500) << "the audio track";
    run_frames(1);
    const auto picture = screen_buffer;
    run_frames(2);
    EXPECT_TRUE(screen_buffer != picture);
    EXPECT_EQ(screen_line(220)[4], 0x03E0) << "the green LED";
}

INSTANTIATE_TEST_SUITE_P(Sources, CdDemo,
                         testing::Combine(testing::Values(Source::ISO, Source::BIN, Source::DRIVE),
                                          testing::Bool()));

TEST(CdSystem, TheDiscOrTheSettingChoosesRegionAndBios) {
    for (const auto& [path, mark] :
         {std::pair{&cd_bios_usa_path, "U"}, {&cd_bios_europe_path, "E"}, {&cd_bios_japan_path, "J"}}) {
        // Each BIOS is the idle cartridge with a letter at 0x300, so reading that address tells
        // which one is mapped.
        Bytes bios = idle_cartridge();
        put_bytes(bios, 0x300, mark);
        *path = write_scratch_file(mark, bios);
    }
    // With the automatic setting the disc's region byte decides, otherwise the setting does. The
    // last case starts with the Japanese BIOS but has the European one after a reset, so the two
    // choices are checked apart.
    const struct {
        int country;
        uint8_t region_byte;
        char bios, bios_after_reset;
        int lines;
        const char* title;
    } cases[] = {
        {COUNTRY_AUTO, 0x64, 'E', 'E', 312, "MegaCD"},      {COUNTRY_AUTO, 0xA1, 'J', 'J', 262, "MegaCD"},
        {COUNTRY_AUTO, 0x7A, 'U', 'U', 262, "SegaCD"},      {COUNTRY_USA, 0xA1, 'U', 'U', 262, "SegaCD"},
        {COUNTRY_JAPAN_PAL, 0x7A, 'J', 'E', 312, "MegaCD"},
    };
    for (const auto& test : cases) {
        Bytes image = make_iso(1);
        image[0x20B] = test.region_byte;
        country = test.country;
        start_game_image(image, "disc.iso");
        EXPECT_EQ(md_bus_read_byte(0x300), test.bios);
        EXPECT_EQ(vdp_lines_per_frame, test.lines);
        EXPECT_EQ(test_host.system_name, test.title);
        EXPECT_TRUE(console_reset());
        EXPECT_EQ(md_bus_read_byte(0x300), test.bios_after_reset);
        // The main 68000 reads the low word of its horizontal interrupt vector from a register
        // here, which is all ones after a reset.
        EXPECT_EQ(md_bus_read_word(0x72), 0xFFFF);
    }
}

TEST(CdSystem, WithoutABiosNothingStartsAndTheDriveIsUnlocked) {
    power_on_consoles();
    // No game gets as far as loading its backup RAM here, so a call to this hook would overwrite a
    // good save with nothing.
    save_data_hooks.bram_save = [] { ADD_FAILURE() << "backup RAM that was never loaded is saved"; };
    SimulatedDrive drive(make_iso(4));
    EXPECT_FALSE(rom_boot_cd());
    EXPECT_FALSE(game_running());
    EXPECT_FALSE(drive.locked);
    EXPECT_THAT(headless_prompts.messages,
                ElementsAre("Warning: Your BIOS files aren't correctly configured, do it with "
                            "'Option -> Directories/Files...' menu."));
}

TEST(CdSystem, AResetWithoutAUsableBiosLeavesTheGameAlone) {
    start_idle_cd();
    // This word in work RAM shows below that the failed reset did not clear the memory of the
    // running game.
    md_bus_write_word(0xFF0000, 0x1234);
    // A reset reads the BIOS from its file again, so spoiling the file after the start makes just
    // the reset fail.
    write_scratch_file("bios.bin", "too short");
    // The hook's lambda captures nothing, so what it changes has to be static.
    static bool movie_stopped = false;
    save_data_hooks.movie_stop = [] { movie_stopped = true; };
    EXPECT_FALSE(console_reset());
    // The movie is stopped even though the reset then fails.
    EXPECT_TRUE(movie_stopped);
    EXPECT_THAT(headless_prompts.messages,
                ElementsAre("Warning: Some bios files are missing !\nConfigure them in the option menu.\n"));
    EXPECT_EQ(work_ram_word(0), 0x1234);
    // 0x60FE is a branch to itself, the idle program of the BIOS that was mapped at the start and
    // has to remain.
    EXPECT_EQ(md_bus_read_word(0x200), 0x60FE);
}

TEST(CdSystem, EachDiscHasItsOwnBackupRam) {
    static std::vector<std::string> log;
    save_data_hooks.bram_load = [] { log.push_back("load " + rom_name); };
    save_data_hooks.bram_save = [] { log.push_back("save " + rom_name); };
    start_idle_cd();
    Bytes second = make_iso(2);
    // Only the first word of the name changes, so TEST DISC becomes NEXT DISC.
    put_bytes(second, 0x120, "NEXT");
    // The answer has to be queued before the tray moves, since the prompt for the new disc takes
    // it from here.
    headless_prompts.answers.push_back({write_scratch_file("next.iso", second)});
    // The first call opens the tray and the second closes it with the new disc. The old disc's RAM
    // must be saved before the new one's is loaded, or it would be lost.
    cdd_toggle_tray();
    cdd_toggle_tray();
    rom_close();
    EXPECT_THAT(log, ElementsAre("load TEST DISC", "save TEST DISC", "load NEXT DISC", "save NEXT DISC"));
}

TEST(CdSystem, TheSubCpuRunsOnlyWhileReleased) {
    for (const int perfect_sync : {0, 1}) {
        cd_perfect_sync = perfect_sync;
        start_idle_cd();
        // This is the low word of the reset vector's program counter, so the processor starts at
        // 0x100.
        scd_sub_write_word(6, 0x100);
        scd_sub_write_word(0x100, 0x5280); // addq.l #1,d0, of 8 cycles
        scd_sub_write_word(0x102, 0x60FC); // bra.s back, of 10
        // Bit 0 releases the reset while bit 1 still holds the bus. The start address has been
        // fetched, but no instruction may run.
        md_bus_write_byte(0xA12001, 3);
        run_frames(2);
        EXPECT_EQ(m68k_sub_context.pc, 0x100u);
        EXPECT_EQ(m68k_sub_context.d[0], 0u);

        md_bus_write_byte(0xA12001, 1);
        run_frames(1);
        // Writing the same value again must not restart the processor, or its counter would be
        // back at 0 on the next line.
        md_bus_write_byte(0xA12001, 1);
        // A frame is 262 lines of 795 cycles, and one round of the loop takes 18, so the counter
        // reaches about 11571.
        EXPECT_NEAR(m68k_sub_context.d[0], 262 * 795 / 18, 1);
        // Pulling the reset line low and releasing it does start the processor again, with an
        // empty counter.
        md_bus_write_byte(0xA12001, 0);
        md_bus_write_byte(0xA12001, 1);
        EXPECT_EQ(m68k_sub_context.d[0], 0u);
    }
}

} // namespace
