// The Master System as a machine: its start, mapper, ports, pause button and state block, and the demos.
#include "common/console.h"
#include "common/hooks.h"
#include "common/screen.h"
#include "fixture.h"
#include "machine/loader/consoles.h"
#include "machine/loader/loader.h"
#include "machine/pads.h"
#include "machine/z80_bus.h"
#include "sms/memory.h"
#include "sms/sms.h"
#include "support/folders.h"
#include "support/host.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Byte 0x100 of each bank holds its number plus 100.
Bytes banked_cartridge(size_t size) {
    // The cartridge begins with HALT, so the processor leaves the memory and the mapper to the
    // test.
    Bytes image = sms_cartridge({0x76}, size);
    // The loop also marks a partial last bank, which therefore has to be longer than 0x100 bytes.
    for (size_t bank = 0; bank * 0x4000 < size; ++bank)
        image[bank * 0x4000 + 0x100] = 100 + bank;
    return image;
}

std::vector<int> mapped_banks() {
    // One read in each of the three 16 KB slots. A slot that reads 0 comes out as -100, which
    // cannot be taken for a bank.
    return {sms_memory_read(0x0100) - 100, sms_memory_read(0x4100) - 100, sms_memory_read(0x8100) - 100};
}

Bytes exported_state() {
    // The filler makes bytes that the export leaves alone equal in every block, so that two blocks
    // can be compared whole.
    Bytes block(SMS_STATE_SIZE, 0xEE);
    sms_state_export(block);
    return block;
}

TEST(Sms, AStartLeavesNothingOfTheLastGame) {
    region_pal = emu_paused = true;
    debug_mode = 1;
    sound_rate = 44100;
    start_sms(sms_cartridge(), "game.gg");
    EXPECT_TRUE(sms_started);
    EXPECT_FALSE(region_pal || emu_paused || debug_mode);
    // 44100 / 60 is 735. At the 50 frames of the PAL setting left on above, it would be 882.
    EXPECT_EQ(sound_samples_per_frame, 735);
    EXPECT_EQ(test_host.system_name, "GG");
}

TEST(Sms, TheMapperSwitchesBanksModuloTheirCount) {
    // Seven full banks and 0x400 bytes more count as eight, so bank 9 below becomes 9 % 8 = 1.
    start_sms(banked_cartridge(7 * 0x4000 + 0x400));
    sms_memory_write(0xFFFC, 0);
    // Cartridge RAM is switched off, so this write must leave the bank's marker byte as it is.
    sms_memory_write(0x8100, 0);
    EXPECT_EQ(mapped_banks(), (std::vector{0, 1, 2}));
    sms_memory_write(0xFFFD, 3);
    sms_memory_write(0xFFFE, 9);
    sms_memory_write(0xFFFF, 7);
    // 0xDFFE is the same RAM byte as 0xFFFE, but a write there does not reach the mapper, and the
    // middle slot keeps bank 1.
    sms_memory_write(0xDFFE, 0);
    EXPECT_EQ(mapped_banks(), (std::vector{3, 1, 7}));
    // The write to 0xFFFF also went to the RAM below it, and is read back here through the lower
    // address.
    EXPECT_EQ(sms_memory_read(0xDFFF), 7);
    console_reset();
    EXPECT_EQ(mapped_banks(), (std::vector{0, 1, 2}));

    // Half a bank counts as one, so any number written selects bank 0.
    start_sms(banked_cartridge(0x2000));
    EXPECT_EQ(sms_memory_read(0x8100), 0); // Past the image, until the mapper is written.
    sms_memory_write(0xFFFE, 1);
    sms_memory_write(0xFFFF, 5);
    EXPECT_EQ(mapped_banks(), (std::vector{0, 0, 0}));
}

TEST(Sms, CartridgeRamIsLoadedMappedAndSavedOnce) {
    // It is static because the hooks capture nothing. It gets one entry for each save, so the
    // comparison at the end also proves that there was just one.
    static std::vector<uint8_t> saved;
    save_data_hooks.sram_load = [] { sram_buffer[0x100] = 111; };
    save_data_hooks.sram_save = [] { saved.push_back(sram_buffer[0x7FFF]); };
    start_sms(banked_cartridge(0x10000));
    sms_memory_write(0xFFFC, 0x08);
    // The bank is chosen while RAM covers the slot. The choice must be kept, and shows once RAM is
    // switched off.
    sms_memory_write(0xFFFF, 3);
    EXPECT_EQ(sms_memory_read(0x8100), 111);
    // Bit 2 selects the second 16 KB of cartridge RAM, so 0xBFFF is its byte 0x4000 + 0x3FFF =
    // 0x7FFF, the one the save hook looks at.
    sms_memory_write(0xFFFC, 0x0C);
    sms_memory_write(0xBFFF, 42);
    sms_memory_write(0xFFFC, 0);
    EXPECT_EQ(mapped_banks()[2], 3);
    rom_close();
    EXPECT_EQ(saved, Bytes{42});
}

TEST(Sms, EachButtonClearsItsBit) {
    start_sms();
    // This sets the output levels that come back in the top bits of port 0xDD, so that with no
    // button held all 16 bits read as 1.
    sms_port_write(0x3F, 0xF5);
    PadRecord &one = pad_records[PAD_1], &two = pad_records[PAD_2];
    int bit = 0;
    // The list is in bit order across both ports: pad two's up and down are the top bits of 0xDC,
    // and the rest of that pad and the mode button are in 0xDD.
    for (int* button : {&one.up, &one.down, &one.left, &one.right, &one.a, &one.b, &two.up, &two.down,
                        &two.left, &two.right, &two.a, &two.b, &one.mode}) {
        *button = PAD_PRESSED;
        EXPECT_EQ(sms_port_read(0xDC) | sms_port_read(0xDD) << 8, 0xFFFF ^ 1 << bit++);
        *button = PAD_RELEASED;
    }
    one.start = PAD_PRESSED;
    EXPECT_EQ(sms_port_read(0x00), 0x7F);
}

TEST(Sms, OnlyAStateMakesTheConsoleJapanese) {
    start_sms();
    sms_port_write(0x3F, 0x75);
    EXPECT_EQ(sms_port_read(0xDD), 0x7F);
    Bytes state = exported_state();
    // This byte of the block holds the region. The reset that follows must not change it back.
    state[100] = 1;
    sms_state_import(state);
    console_reset();
    sms_port_write(0x3F, 0x75);
    // Bits 5 and 7 of the value written to 0x3F come back as bits 6 and 7 here. A Japanese console
    // returns them inverted, so 0x7F becomes 0xBF.
    EXPECT_EQ(sms_port_read(0xDD), 0xBF);
    EXPECT_EQ(sms_port_read(0x00), 0xBF);
}

TEST(Sms, ANewGameForgetsTheRegionOfTheLastOnesState) {
    start_sms();
    Bytes state = exported_state();
    state[100] = 1;
    sms_state_import(state);
    start_sms(sms_cartridge(), "other.sms");
    sms_port_write(0x3F, 0x75);
    EXPECT_EQ(sms_port_read(0xDD), 0x7F);
    EXPECT_EQ(sms_port_read(0x00), 0xFF);
}

TEST(Sms, StartInterruptsOnceForEachPress) {
    Bytes image = sms_cartridge({0x21, 0x00, 0xC0, 0x18, 0xFE}); // LD HL,C000h; JR to itself
    // 0x66 is where the Z80 goes on a non-maskable interrupt. The handler counts in the first byte
    // of RAM.
    put_bytes(image, 0x66, "\x34\xED\x45");                      // INC (HL); RETN
    start_sms(image);
    // Each level is held for three frames, so an interrupt in every frame of a press would count 6
    // instead of 2.
    for (const int level : {PAD_RELEASED, PAD_PRESSED, PAD_RELEASED, PAD_PRESSED}) {
        pad_records[PAD_1].start = level;
        run_frames(3);
    }
    EXPECT_EQ(z80_ram[0], 2);
}

TEST(SmsState, FieldsLieAtTheirOffsets) {
    sound_rate = 44100;
    start_sms(
        sms_cartridge({0x3E, 0x12, 0x01, 0x34, 0x56, 0x32, 0x05, 0xC0, 0x76})); // A, BC and a byte of RAM.
    // Register 2 gives the name table's address, which with all bits set is the 0x3800 at offset
    // 8380.
    vdp_write_register(2, 0xFF);
    vdp_write(0x4010, {0xAB});
    // The command's top two bits choose the palette, so this is colour 3, found at 8403 in the
    // block.
    vdp_write(0xC003, {0x2A});
    fm_write(0x21, 0x15);
    // The first two bytes set the period of the second tone channel: 0xE in the low four bits and
    // 0x0F above them make 0xFE, the 254 expected below. The third sets its volume to full.
    for (const uint8_t byte : {0xAE, 0x0F, 0xB0})
        sms_port_write(PORT_PSG, byte);
    run_frames(1);

    const Bytes state = exported_state();
    // Each value is four bytes, lowest first. The word at 112 thus holds F, A, C and B as 00, 12,
    // 34 and 56, and the one at 169 also requires three zeros after the byte in RAM.
    const std::pair<int, uint32_t> words[] = {
        {0, 0x4054534D},
        {4, 0xE0},
        {80, 5},
        {96, 0x02010000},
        {100, 0xFF000000},
        {104, 0x21},
        {112, 0x56341200},
        {124, 0xF0000008},
        {136, 0x82},
        {140, 227},
        {152, 0xFFFF},
        {169, 0x12},
        {8356, 0xFF0000},
        {8376, 0x00040003},
        {8380, 0x3800},
        {8388, 261},
        {8396, 1},
        {8403, 0x2A},
        {8480, 0xAB},
        {24848 + 0x21, 0x15},
        {24848 + 64 + 8, 1},
        {25336 + 4, 44100},
        {25336 + 8, 12918},
        {25336 + 16, 8675},
        {25336 + 84, 254},
        {25336 + 108, 3},
        {25336 + 116, 10922},
        {25336 + 140, 254 * 12918},
    };
    for (const auto& [offset, value] : words)
        EXPECT_EQ(load_le32(&state[offset]), value) << offset;
}

TEST(SmsState, TheDemoGoesOnFromAStateAsItDid) {
    sound_enabled = 1;
    start_game(built_rom("demo.sms"));
    run_frames(50);
    const Bytes state = exported_state();
    run_frames(10);
    const Bytes later = exported_state();
    const auto picture = screen_buffer;

    // Starting again puts the machine back at its beginning, so the later block can only be
    // matched through the imported state.
    start_game(built_rom("demo.sms"));
    sms_state_import(state);
    run_frames(10);
    EXPECT_EQ(exported_state(), later);
    EXPECT_TRUE(screen_buffer == picture);
}

// Nothing is compared, so the test fails by crashing or hanging. The fixed seed repeats the same
// data in each run.
TEST(SmsState, RandomStatesAndCartridgesDoNoHarm) {
    std::mt19937 random(1);
    for (int round = 0; round < 30; ++round) {
        // This changes every two rounds and the kind of console every round, so four rounds meet
        // all the pairs. The sound rate goes through 11025, 22050 and 44100.
        sms_ym2413_hq = round / 2 % 2;
        sound_rate = 11025 << round % 3;
        start_sms(random_bytes(random, 0x3000 * (round + 1)), round % 2 ? "game.gg" : "game.sms");
        run_frames(2);
        Bytes state = round == 0 ? Bytes(SMS_STATE_SIZE) : random_bytes(random, SMS_STATE_SIZE);
        state[155] = 0; // No reports of bad opcodes.
        sms_state_import(state);
        run_frames(2);
    }
}

// The demo scrolls the lake's three rows by 3, 4 and 5 quarters of a pixel each frame, and the floor faster.
TEST(SmsDemo, LineInterruptsScrollEachRowAtItsOwnSpeed) {
    for (const char* name : {"demo.sms", "demo.gg"}) {
        start_game(built_rom(name));
        pad_records[PAD_1].up = PAD_PRESSED; // Takes the sprites off the lake and the floor.
        run_frames(120);
        const auto before = screen_buffer;
        // Four frames turn quarters of a pixel into whole ones, so a row that moves 3 quarters in
        // a frame has moved 3 pixels.
        run_frames(4);
        for (const auto& [line, shift] :
             {std::pair{122, 3}, {130, 4}, {142, 5}, {144, 7}, {151, 7}, {152, 8}}) {
            // The 128 pixels from column 64 on are looked for again further left by the shift.
            const uint16_t* const old = &before[line * SCREEN_PITCH + SCREEN_MARGIN + 64];
            EXPECT_TRUE(std::equal(old, old + 128, screen_line(line) + 64 - shift))
                << name << ", line " << line;
            // A row of one colour would match at any shift, so the row must also differ from its
            // old place.
            EXPECT_FALSE(std::equal(old, old + 128, screen_line(line) + 64)) << name << ", line " << line;
        }
    }
}

} // namespace
