// The 32X's block of a save state: its layout, a game that goes on from it, and a damaged one.
// The Genesis's block is not part of these tests.
#include "machine/bus.h"
#include "s32x/framebuffer.h"
#include "s32x/m68k_side.h"
#include "s32x/s32x.h"
#include "savedata/s32x_state.h"
#include "support/console.h"
#include "support/s32x.h"

#include <gtest/gtest.h>

namespace {

Bytes exported() {
    Bytes block(S32X_STATE_BLOCK_SIZE);
    state_export_32x(block);
    return block;
}

TEST(S32xState, HasItsLayoutAndComesBackWhileThe68000OwnsTheVideo) {
    start_idle_32x();
    // The order matters: the word goes into the hidden buffer, and the next write brings that
    // buffer to the screen.
    md_bus_write_word(0x840000, 0x1234); // Into buffer 1, which is then shown.
    md_bus_write_word(0xA1518A, 1);
    md_bus_write_word(0xA15180, 2);
    md_bus_write_word(0xA15186, 0x4321);
    md_bus_write_word(0xA15202, 0x5678);
    md_bus_write_word(0xA15132, 0x0415);
    md_bus_write_word(0xA15104, 1);
    md_bus_write_word(0xA15100, 1);
    sh2_write_long(sh2_master_context, 0x0603FFFC, 0x01020304);
    sh2_slave_context.macl = 0xAABBCCDD;

    const Bytes block = exported();
    EXPECT_EQ(load_le32(&block[9804]), 0xAABBCCDD);
    // The idle master stands at the address in its vector at 0, and the block holds that address
    // plus 4.
    EXPECT_EQ(load_le32(&block[4696]), sh2_read_long(sh2_master_context, 0) + 4);
    EXPECT_EQ(load_be16(&block[10066]), 0x0415);
    // The 2 that was written, with bit 15 set by the hardware.
    EXPECT_EQ(load_be16(&block[10080]), 0x8002);
    EXPECT_EQ(block[10091], md_bus_read_byte(0xA1518B));
    EXPECT_EQ(load_le16(&block[10242]), 0x5678);
    // SDRAM takes up 0x40000 bytes from 0x2A00, so its last long is just before buffer 1 at
    // 0x42A00.
    EXPECT_EQ(load_be32(&block[0x429FC]), 0x01020304u);
    EXPECT_EQ(load_le16(&block[0x42A00]), 0x1234);

    start_idle_32x();
    // This gives the video to the SH-2s, and the import must still restore it and hand it back to
    // the 68000.
    md_bus_write_word(0xA15100, 0x8000);
    state_import_32x(block);
    EXPECT_TRUE(exported() == block);
    EXPECT_EQ(s32x_vdp.shown_buffer(), 1);
    // Read through the cartridge window at 0x900000, whose bank was set to 1 by 0xA15104.
    EXPECT_EQ(md_bus_read_word(0x901002), 2);
    EXPECT_EQ(md_bus_read_word(0xA15186), 0x4321);
}

TEST(S32xState, GameGoesOnAsItDid) {
    constexpr uint32_t COMMAND = 0xA1512A;
    start_32x_game("tests/modes.32x");
    run_frames(2);
    for (const uint16_t command : {1, 2}) {
        md_bus_write_word(COMMAND, command);
        run_frames(1); // The master is in the middle of its picture.
        const Bytes block = exported();
        run_frames(2);
        // What the game draws in two frames from the saved moment, to be compared with the same
        // two frames after the import.
        const auto buffers = s32x_framebuffers;

        // Clears the video's state, so that what follows has to come from the block.
        s32x_vdp_reset();
        state_import_32x(block);
        EXPECT_EQ(md_bus_read_word(COMMAND), command);
        run_frames(2);
        EXPECT_TRUE(s32x_framebuffers == buffers);
        EXPECT_EQ(s32x_vdp.shown_buffer(), command & 1);
    }
}

TEST(S32xState, DamagedBlockDoesNoHarm) {
    start_idle_32x();
    Bytes block = exported();
    // The master's PC at 4696 is the last field left whole.
    std::fill(block.begin() + 4700, block.end(), 0xFF);
    state_import_32x(block);
    // The bank keeps two bits of the 0xFF bytes.
    EXPECT_EQ(s32x_rom_bank, 3);
    // Of the status, just the known flags may survive.
    EXPECT_EQ(sh2_master_context.status, SH2_STATUS_SLEEPING | SH2_STATUS_HALTED);
    EXPECT_TRUE(sh2_slave_context.status & SH2_STATUS_NO_FETCH);
    run_frames(1);
}

} // namespace
