// The drive's answers, worked out by hand, from an image and from a real drive.
#include "common/console.h"
#include "common/game.h"
#include "machine/loader/loader.h"
#include "machine/region.h"
#include "platform/headless/prompts.h"
#include "segacd/cdd.h"
#include "segacd/real_drive.h"
#include "segacd/settings.h"
#include "segacd/sub_bus.h"
#include "segacd/toc.h"
#include "support/cd.h"
#include "support/folders.h"

#include <gtest/gtest.h>

namespace {

using Exchange = std::pair<std::string_view, std::string_view>;

// The drive keeps its state from one command to the next, so the exchanges are asked in the order
// given and an answer may rest on those before it.
void expect_answers(std::initializer_list<Exchange> exchanges) {
    for (const auto& [command, answer] : exchanges)
        EXPECT_EQ(ask_drive(command), answer) << "to " << command;
}

// Without this the drive would stay at the same data sector, as it passes only those that are
// stored.
void store_sectors() {
    scd_sub_write_byte(0xFF8005, 10);
    scd_sub_write_byte(0xFF8007, 0x84);
}

// Both discs have 40 sectors of data and 1000 of audio: track 2 starts at 00:02:40 and ends at 00:15:65.
void expect_common_answers() {
    // The first digit is the drive's state and the last a check digit, the inverted sum of the
    // others: 4+4+0+1+0+2 is 11, or B, which gives 4. Times include the two seconds before sector
    // 0, so the seek to 00:03:15 is 50 sectors into track 2, which starts at 00:02:40.
    expect_answers({
        {"2004", "4401020004"},                             // Tracks 1 to 2.
        {"2003", "4300156507"},                             // The lead-out.
        {"200500", "450002801B"},                           // Track 1, which is data.
        {"200502", "450002402E"},                           // Track 2.
        {"200599", "450002402E"},                           // The nearest that there is.
        {"2009", "4F00024024"},                             // No such information.
        {"40000315", "200000000D"},                         // A seek.
        {"0", "400000000B"},        {"2000", "4000031502"}, // Where it stands,
        {"2001", "4100005005"},                             // how far into its track,
        {"2002", "4202000007"},                             // and in which.
        {"8", "3202000008"},                                // Forward, ten sectors to a step.
        {"A", "4000010109"},        {"2000", "4000032501"}, {"40010000", "200000000D"},
        {"2002", "42A200000D"}, // The lead-out's number.
        {"9", "3299000008"},        {"1", "000000000F"},    {"2002", "92A2000008"},
        {"30000200", "120100000B"}, {"6", "400000000B"},    {"7", "120100000B"},
        {"D", "E000000001"},        {"0", "500000000A"},    {"2004", "500000000A"},
        {"7", "500000000A"},
    });
}

TEST(CdDrive, AnswersFromAnImage) {
    write_scratch_file("disc 02.wav", "");
    start_idle_cd();
    expect_common_answers();
}

TEST(CdDrive, ReadsSeventyFiveSectorsASecondAfterItsSeek) {
    for (const auto& [region, frames] : {std::pair{COUNTRY_USA, 60}, {COUNTRY_EUROPE, 50}}) {
        country = region;
        start_idle_cd(make_iso(200));
        store_sectors();
        ask_drive("30000200"); // The first of 20 steps.
        // Two seconds make 150 steps in either region. The seek still needs 19 of them, which
        // leaves 131 sectors read.
        record_frames(2 * frames);
        EXPECT_EQ(cdd_lba, 150 - 19);
        ask_drive("30000210");
        EXPECT_EQ(cdd_lba, 11) << "no wait while it plays";
    }
}

TEST(CdDrive, StaysWithinTheDisc) {
    start_idle_cd();
    ask_drive("9");
    record_frames(2);
    // Going backward stops at 00:00:00. Playing from 99:59:74 ends up in the lead-out, which is
    // silent and no data track.
    expect_answers({{"2000", "300000000C"}, {"30995974", "12A2000000"}});
    EXPECT_EQ(record_frames(60).peak(), 0);
    EXPECT_FALSE(cdd_on_data_track());
}

TEST(CdDrive, TheTrayTakesOnlyAnImage) {
    start_idle_cd();
    ask_drive("D");
    expect_answers({{"C", "500000000A"}}); // The chooser is cancelled.
    EXPECT_EQ(headless_prompts.requests.at(0).title, "Load SegaCD image file");

    // The choosers take these in turn. The text file leaves the drive shut and empty, with the old
    // name kept; the image of 10 sectors then puts the lead-out at 00:02:10.
    headless_prompts.answers = {{write_scratch_file("notes.txt", "no image")},
                                {write_scratch_file("other.iso", make_iso(10))}};
    expect_answers({{"C", "000000000F"}, {"2004", "040000000B"}, {"30000200", "000000000F"}});
    EXPECT_EQ(rom_name, "TEST DISC");
    expect_answers({{"C", "000000000F"}, {"2003", "9300021000"}});
}

struct RealDrive : testing::Test {
    RealDrive() { start_idle_cd(); }
    // This body runs before `drive` is destroyed, so the disc is closed while the simulated drive
    // still exists.
    ~RealDrive() override { rom_close(); }

    // Members are built before the constructor's body, so the drive is there when the machine
    // starts.
    SimulatedDrive drive{make_iso(40), 1000};
};

TEST_F(RealDrive, AnswersAsAnImageDoes) {
    ASSERT_EQ(cdrom_drive_count(), 1);
    EXPECT_EQ(cdrom_aspi_inquiry(0), "ACME    Spinner 2x      1.00");
    ASSERT_TRUE(rom_boot_cd());
    EXPECT_TRUE(drive.locked);
    expect_answers({{"40000315", "200000000D"}});
    // 00:03:15 is 240 sectors, less the 150 before sector 0.
    EXPECT_EQ(drive.seek_target, 90);

    expect_common_answers();
    EXPECT_FALSE(drive.loaded);
    expect_answers({{"C", "000000000F"}, {"2004", "940102000F"}});
}

TEST_F(RealDrive, PlaysThroughFailedReadsAndIsSilentAfterTheLastTrack) {
    ASSERT_TRUE(rom_boot_cd());
    drive.failing_reads = 3;
    ask_drive("30001400");
    // From 00:14:00 to the lead-out at 00:15:65 are 140 sectors, or 1.87 seconds. With some 0.27
    // for the seek, the tone ends near 2.13, between the two stretches that are measured.
    const Signal sound = record_frames(150, cdrom_aspi_wait_idle);
    EXPECT_NEAR(sound.between(0.4, 1.8).pitch(), 1000, 1);
    EXPECT_NEAR(sound.between(0.4, 1.8).amplitude_at(1000), 10000, 100);
    EXPECT_EQ(sound.between(2.2, 2.5).peak(), 0);
    EXPECT_EQ(cdd_track, CD_TRACK_LEAD_OUT);
}

TEST_F(RealDrive, AReadIsOfOneToFifteenSectors) {
    // Static, so that the callback can reach it without a capture.
    static Bytes reply;
    for (const auto& [asked, given] : {std::pair{0, 1}, {1000, 15}}) {
        // A start before the disc is taken as sector 0.
        ASSERT_TRUE(cdrom_aspi_read_cd(-5, asked, [](const auto& sectors) { reply = sectors.value(); }));
        cdrom_aspi_stop_play(); // Waits for the read.
        Bytes expected(drive.data.begin(), drive.data.begin() + given * 2048);
        // The reply has room for 2366 bytes a sector, but data sectors lie packed at 2048, with
        // zeros after the last.
        expected.resize(given * 2366);
        EXPECT_TRUE(reply == expected) << asked;
    }
}

TEST_F(RealDrive, ClosesWithAReadUnderWay) {
    ASSERT_TRUE(rom_boot_cd());
    drive.read_delay_ms = 100;
    // Booting reads too, so the count restarts here. The loop then ends once a new read has begun,
    // and the delay keeps that read busy while the disc is closed.
    drive.reads = 0;
    ask_drive("30000200");
    while (drive.reads == 0)
        record_frames(1);
    rom_close();
    EXPECT_FALSE(drive.locked);
}

TEST_F(RealDrive, SurvivesABadDriveOrNone) {
    // More failures than the boot can use up: it still succeeds, but finds no name on the disc.
    drive.failing_reads = 1'000'000;
    ASSERT_TRUE(rom_boot_cd());
    EXPECT_EQ(rom_name, "no name");

    drive.last_track = 255;
    ASSERT_TRUE(rom_boot_cd());
    EXPECT_FALSE(cdd_disc_present);

    cdrom_drive_index = -1;
    ASSERT_TRUE(rom_boot_cd());
    expect_answers({{"2004", "040000000B"}});
}

} // namespace
