// The battery files: their sizes, and every way by which a player's could be replaced with the wrong data.
#include "journal.h"

#include "common/folders.h"
#include "common/game.h"
#include "common/osd.h"
#include "machine/loader/loader.h"
#include "savedata/battery.h"
#include "segacd/backup_ram.h"
#include "segacd/settings.h"
#include "support/console.h"
#include "support/folders.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

Path srm() {
    return scratch_dir() / "game.srm";
}

Path brm() {
    return scratch_dir() / "game.brm";
}

TEST(Sram, OutlivesTheGame) {
    start_journal();
    run_frames(3);
    rom_close();
    // The journal keeps its count of frames as a big-endian word at the start of SRAM, so three
    // frames leave 0, 3.
    EXPECT_THAT(read_bytes(srm()), ElementsAre(0, 3));
    EXPECT_EQ(osd_text, "SRAM saved in " + srm().string());

    // Overwriting the buffer proves that the second game's count goes on from the file, 3 + 4 = 7,
    // and not from what was left in memory.
    sram_buffer.fill(0xEE);
    start_journal();
    run_frames(4);
    rom_close();
    EXPECT_THAT(read_bytes(srm()), ElementsAre(0, 7));
}

TEST(Sram, IsSavedUnderTheLongestNameThatAFileCanHave) {
    start_journal();
    run_frames(3);
    // With the extension this makes 255 characters, the limit on common file systems. Saving must
    // not depend on any longer name, such as one with a further suffix.
    rom_name.assign(251, 'n');
    EXPECT_TRUE(sram_save());
    EXPECT_THAT(read_bytes(game_file(sram_dir, ".srm")), ElementsAre(0, 3));
}

TEST(Sram, IsSavedUpToAPowerOfTwoAndNotAtAllWhenEmpty) {
    write_scratch_file("game.srm", noise(100000, 1));
    start_journal();
    EXPECT_TRUE(sram_load());
    EXPECT_EQ(osd_text, "SRAM loaded from " + srm().string());
    // The file ends at the first power of two that takes in the last nonzero byte: 0x1FFF still
    // fits 8192 bytes, and 0x2000 needs 16384.
    for (const auto& [last, size] : {std::pair{0, 1u}, {0x1FFF, 8192}, {0x2000, 16384}, {0xFFFF, 65536}}) {
        sram_buffer.fill(0);
        sram_buffer[last] = 1;
        EXPECT_TRUE(sram_save());
        EXPECT_EQ(file_size(srm()), size);
    }
    sram_buffer.fill(0);
    // An SRAM of zeros counts as empty. Saving it reports false and leaves the previous file at
    // its 65536 bytes.
    EXPECT_FALSE(sram_save());
    EXPECT_EQ(file_size(srm()), 65536u);
}

TEST(Sram, NeverReplacesAFileThatItHasNotRead) {
    // One that could not be read when the game started.
    create_directory(srm());
    start_journal();
    remove(srm());
    write_scratch_file("game.srm", "hours of play");
    run_frames(1);
    EXPECT_FALSE(sram_save());
    rom_close();
    EXPECT_EQ(read_text(srm()), "hours of play");

    // One in a folder that has been chosen since.
    start_journal();
    run_frames(1);
    const Path other = write_scratch_file("other/game.srm", "another player's");
    sram_dir = other.parent_path();
    // The save succeeds, but goes to the file that was loaded, not to the unread one in the new
    // folder. The journal added one frame to the word "ho", which turns the o into a p.
    EXPECT_TRUE(sram_save());
    EXPECT_EQ(read_text(other), "another player's");
    EXPECT_EQ(read_text(srm()).substr(0, 5), "hpurs");

    sram_dir = scratch_dir() / "new";
    // Nothing in this folder could be lost, so the save now follows the setting and creates the
    // folder as well.
    EXPECT_TRUE(sram_save());
    EXPECT_TRUE(exists(sram_dir / "game.srm"));
}

TEST(Battery, AFullDiskLeavesTheOldFilesAndShowsNoSuccess) {
    write_scratch_file("game.srm", noise(8192, 1));
    write_scratch_file("game.brm", noise(8192, 2));
    start_journal();
    bram_load();
    run_frames(1);
    osd_text.clear();
    // Both saves are tried, since || goes on to the second when the first returns false. Either
    // one succeeding would fail the test.
    with_full_disk([] { EXPECT_FALSE(sram_save() || bram_save()); });
    EXPECT_EQ(osd_text, "");
    EXPECT_EQ(read_bytes(srm()), noise(8192, 1));
    EXPECT_EQ(read_bytes(brm()), noise(8192, 2));
}

TEST(Bram, StartsFormattedAndIsSavedWithItsCartridge) {
    start_journal();
    Bytes formatted(8192);
    put_bytes(formatted, 0x1FC0, "___________");
    put_bytes(formatted, 0x1FE0, "SEGA_CD_ROM");
    put_bytes(formatted, 0x1FF0, "RAM_CARTRIDGE___");
    formatted[0x1FCF] = 0x40;
    formatted[0x1FD1] = formatted[0x1FD3] = formatted[0x1FD5] = formatted[0x1FD7] = 0x7D;
    formatted[0x1FEC] = 1;

    // The file holds 8192 bytes of internal memory and then the cartridge: 8192 more for 0, 65536
    // more for 3. The sizes must rise, since resize extends the same expected bytes with zeros
    // from one case to the next.
    for (const auto& [cart, size] : {std::pair{SCD_BRAM_CART_NONE, 8192}, {0, 16384}, {3, 73728}}) {
        remove(brm());
        scd_plug_bram_cart(cart);
        scd_bram_cart.fill(0xEE);
        // Without a file the load returns false, yet it formats the internal memory and clears the
        // 0xEE from the cartridge.
        EXPECT_FALSE(bram_load());
        EXPECT_TRUE(bram_save());
        formatted.resize(size);
        EXPECT_TRUE(read_bytes(brm()) == formatted) << cart;
    }
    EXPECT_EQ(osd_text, "BRAM saved in " + brm().string());
}

TEST(Bram, KeepsTheCartridgesSavesWhicheverIsPluggedInAndWhenever) {
    start_journal();
    // This is longer than the largest layout of 73728 bytes, so the comparison also shows that a
    // save keeps the tail it has no use for.
    Bytes file = noise(80000, 1);
    write_scratch_file("game.brm", file);
    for (const int at_load : {SCD_BRAM_CART_NONE, 0, 3}) {
        for (const int at_save : {SCD_BRAM_CART_NONE, 0, 3}) {
            scd_plug_bram_cart(at_load);
            EXPECT_TRUE(bram_load());
            // Both memories are changed in every combination. The cartridge's byte has to be
            // loaded and saved even when none is plugged in at either moment.
            file[5] = ++scd_bram[5];
            file[8192 + 5] = ++scd_bram_cart[5];
            scd_plug_bram_cart(at_save);
            EXPECT_TRUE(bram_save());
            EXPECT_TRUE(read_bytes(brm()) == file) << at_load << ' ' << at_save;
        }
    }

    // A new cartridge is written to and pulled out before the game is closed.
    remove(brm());
    bram_load();
    // Cartridge 3 is still plugged in from the loop above, so its last byte belongs at 8192 +
    // 65536 - 1 = 73727 in the file, although it is pulled out before the save.
    scd_bram_cart.back() = 9;
    scd_plug_bram_cart(SCD_BRAM_CART_NONE);
    EXPECT_TRUE(bram_save());
    EXPECT_EQ(read_bytes(brm()).at(73727), 9);
}

} // namespace
