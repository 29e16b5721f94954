// The commands and the menu that work the CD add-on.
#include "common/console.h"
#include "common/osd.h"
#include "frontend/commands.h"
#include "machine/loader/loader.h"
#include "machine/region.h"
#include "segacd/cdd.h"
#include "segacd/pcm.h"
#include "segacd/settings.h"
#include "segacd/sub_bus.h"
#include "support/app.h"
#include "support/cd.h"

#include <gtest/gtest.h>

namespace {

// The index starts at 5 so that the final 0 can come only from the commands. The second command
// names a drive beyond the single simulated one and must leave the choice at 0.
TEST(CdCommands, BootAndEjectTheChosenDrive) {
    start_app();
    start_idle_cd();
    SimulatedDrive drive(make_iso(4));
    cdrom_drive_index = 5;
    send_command(CMD_CD_DRIVE_FIRST);
    send_command(CMD_CD_DRIVE_FIRST + 1);
    EXPECT_EQ(cdrom_drive_index, 0);
    EXPECT_EQ(menu_texts({"&Options", "Current CD Drive"}),
              std::vector<std::string>{"ACME    Spinner 2x      1.00"});

    send_command(CMD_BOOT_CD);
    EXPECT_TRUE(scd_started && drive.locked);
    // The same command works the tray both ways: the first call opens it and unloads the disc, the
    // second closes it and the disc is found again.
    send_command(CMD_TOGGLE_CD_TRAY);
    EXPECT_FALSE(drive.loaded);
    send_command(CMD_TOGGLE_CD_TRAY);
    EXPECT_TRUE(cdd_disc_present);
    rom_close();
}

TEST(CdCommands, TheAddOnFollowsCountryAndSoundRate) {
    start_app();
    start_idle_cd();
    send_command(CMD_COUNTRY_FIRST + int(COUNTRY_EUROPE));
    send_command(CMD_COUNTRY_AUTO);
    EXPECT_FALSE(region_pal);

    send_command(CMD_SOUND_RATE_FIRST); // 11,025 Hz.
    pcm_write_reg(7, 0xC0);
    pcm_write_reg(3, 0x08);
    pcm_write_reg(8, 0xFE);
    pcm_update(sound_buffers_at(0), 50);
    // 50 output samples at 11,025 Hz last 50 * 32563.2 / 11025 = 147.68 chip samples, cut to 147,
    // which fits the one byte read.
    EXPECT_EQ(scd_sub_read_byte(0xFF0021), int(50 * 32563.2 / 11025));

    cd_bios_usa_path.clear();
    osd_text.clear();
    send_command(CMD_HARD_RESET);
    EXPECT_EQ(osd_text, "") << "a reset that has failed is not announced";
}

} // namespace
