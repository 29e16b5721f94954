// The 32X as a whole, on cartridges that boot through our boot ROMs: the picture, the sound and the start.
// The expected pictures are worked out pixel by pixel from what the test cartridge is known to draw.
#include "common/console.h"
#include "common/screen.h"
#include "machine/bus.h"
#include "machine/cartridge.h"
#include "machine/loader/loader.h"
#include "platform/headless/prompts.h"
#include "s32x/framebuffer.h"
#include "s32x/memory.h"
#include "s32x/picture.h"
#include "s32x/s32x.h"
#include "sound/mixer.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/host.h"
#include "support/s32x.h"
#include "vdp/colors.h"
#include "vdp/vdp.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Boots whole cartridges, lets the emulated console run for some frames and checks what the
// registers, the screen or the sound buffers then hold. The modes cartridge is steered through
// COMMAND: the test writes a word there, gives the program some frames, and takes a zero read back
// as the sign that it was carried out. Pictures are compared with expected_pixel, which recomputes
// the cartridge's data by formula and lays it over the stripes of show_genesis_stripes. The
// console is global state, so a start must come first and frames must pass before a result is
// read.
constexpr uint32_t COMMAND = 0xA1512A;
constexpr uint16_t GENESIS_RED = 0x00E;

// Every cell shows tile 0, whose left half is red and whose right half is transparent.
void show_genesis_stripes() {
    // 0x8F02 makes the data port advance by two bytes a word, which the tile below relies on. The
    // last two words point the port at colour 1, so they must come right before the red.
    for (const uint16_t word : {0x8144, 0x8230, 0x8407, 0x857C, 0x8C81, 0x8D3F, 0x8F02, 0xC002, 0x0000})
        vdp_write_control(word);
    vdp_write_data_word(GENESIS_RED);
    vdp_write_control(0x4000);
    vdp_write_control(0x0000);
    // Two words are a row of eight pixels: 0x1111 gives four of colour 1, and 0 gives four of the
    // transparent colour 0.
    for (int word = 0; word < 16; word++)
        vdp_write_data_word(word % 2 ? 0 : 0x1111);
}

uint16_t expected_pixel(uint16_t command, bool shifted, int x, int y) {
    const auto word = [&](int n) { return uint16_t(uint32_t(256 + 200 * y + n) * command * 31337); };
    const auto palette = [](int index) { return uint16_t(index * 0x9E37); };
    const bool opaque = x % 8 < 4;
    const uint16_t genesis = vdp_color_table[opaque ? GENESIS_RED : 0];

    uint16_t color = 0;
    switch (command & 3) {
    case 0: return genesis;
    case 1: color = palette(byte_at(word((x + shifted) / 2), x + shifted)); break;
    case 2: color = word(x); break;
    case 3:
        // A run's high byte is its length less one, its low byte the colour: 0x3B00 covers pixels
        // 0 to 59 with colour 0, and pixel 60 takes the next word. The Genesis layer is not
        // consulted in this mode.
        for (int n = 0;; n++)
            if ((x -= high_byte(word(n)) + 1) < 0) return direct_color_table[palette(low_byte(word(n)))];
    }
    // Bit 15 brings a colour to the front, and bit 7 of the command reverses that: 0x9E37 is in
    // front under command 1 but behind under 0x81. A colour behind still shows where the Genesis
    // pixel is transparent.
    const bool in_front = bit(color, 15) != bit(command, 7);
    return in_front || !opaque ? direct_color_table[color] : genesis;
}

TEST(S32xCartridge, DrawsEveryModeWithThePaletteThatItWasSent) {
    start_32x_game("tests/modes.32x");
    run_frames(2);
    show_genesis_stripes();
    int shown = 0;
    for (const uint16_t command : {0x01, 0x81, 0x02, 0x82, 0x03, 0x83, 0x80}) {
        md_bus_write_word(COMMAND, command);
        run_frames(3);
        ASSERT_EQ(md_bus_read_word(COMMAND), 0);
        EXPECT_EQ(s32x_vdp.shown_buffer(), shown ^= 1);
        // Only the modes of 0x01 and 0x81 move by the pixel; in the others the picture must stay
        // the same. A frame has to pass before the new setting is on the screen.
        for (const bool shifted : {false, true}) {
            s32x_vdp.shift = shifted;
            run_frames(1);
            int wrong = 0;
            for (int y = 0; y < 224; y++)
                for (int x = 0; x < SCREEN_WIDTH; x++)
                    wrong += screen_line(y)[x] != expected_pixel(command, shifted, x, y);
            EXPECT_EQ(wrong, 0) << "mode " << command << ", shifted " << shifted;
        }
    }
}

// The master waits for a flag that only its handler of the transfer's end sets.
TEST(S32xCartridge, TransferOnRequestInterruptsAtItsEnd) {
    constexpr uint32_t STATE = 0xA1512C, CONTROL = 0xA1512E, BUFFER = 0x10000, WORDS = 64, WORD_STEP = 0x0F0D;
    constexpr uint16_t READY = 1, ENDED = 2, SEEN = 4, CHANNEL_AT_ITS_END = 0x4407;
    start_32x_game("tests/dma_end.32x");
    run_frames(3);
    EXPECT_EQ(md_bus_read_word(STATE), READY | ENDED | SEEN);
    EXPECT_EQ(md_bus_read_word(CONTROL), CHANNEL_AT_ITS_END);
    // The product is cut to 16 bits: from n = 18 on it no longer fits, and 0x10EEA becomes 0x0EEA.
    for (uint32_t n = 0; n < WORDS; n++)
        ASSERT_EQ(load_be16(&s32x_sdram[BUFFER + n * 2]), uint16_t(n * WORD_STEP)) << n;
}

TEST(S32xCartridge, DebuggerSeesABufferAloneOverItsPalette) {
    start_32x_game("tests/modes.32x");
    run_frames(2);
    md_bus_write_word(COMMAND, 1);
    run_frames(3);
    s32x_vdp_debug_draw(1);
    // Pixel 316 lies in a transparent half of the stripes, so the expected colour is the buffer's
    // own, whatever the priority.
    EXPECT_EQ(screen_line(219)[316], expected_pixel(1, false, 316, 219));
    EXPECT_EQ(screen_line(223)[3], direct_color_table[uint16_t(129 * 0x9E37)]);
}

TEST(S32xCartridge, PwmToneHasItsFrequencyAroundSilence) {
    start_32x_game("tests/modes.32x");
    run_frames(2);
    int periods = 0;
    int32_t previous = 0;
    int64_t sum = 0;
    std::set<int32_t> levels;
    for (int frame = 0; frame < 60; frame++) {
        frame_skip_fn();
        // A period is counted where the sound rises through zero. The last sample is carried over
        // to the next frame, so a rise between two frames counts too.
        for (int i = 0; i < sound_samples_per_frame; previous = sound_mix_right[i++]) {
            periods += previous < 0 && sound_mix_right[i] > 0;
            levels.insert(sound_mix_right[i]);
            sum += sound_mix_right[i];
        }
    }
    // The clock divided by 1044 gives about 22042 steps a second, and 50 steps to a period make
    // about 440.8 periods in the 60 frames, taken as one second.
    EXPECT_NEAR(periods, 23011360.0 / 1044 / 50, 1.5);
    EXPECT_EQ(levels, (std::set{-3200, 3200}));
    EXPECT_NEAR(double(sum) / (60 * sound_samples_per_frame), 0, 3200.0 / 100);
}

TEST(S32xCartridge, PwmThatIsNeverUsedIsSilent) {
    start_idle_32x();
    std::set<int32_t> levels;
    for (int frame = 0; frame < 10; frame++) {
        frame_skip_fn();
        levels.insert(sound_mix_left.begin(), sound_mix_left.begin() + sound_samples_per_frame);
        levels.insert(sound_mix_right.begin(), sound_mix_right.begin() + sound_samples_per_frame);
    }
    EXPECT_EQ(levels, std::set{0});
}

TEST(S32xCartridge, BootRomsHandOverAsCartridgesExpect) {
    auto_fix_checksum = 1;
    start_32x_game("tests/modes.32x");
    run_frames(1);
    EXPECT_EQ(test_host.system_name, "32X (NTSC)");
    EXPECT_EQ(md_bus_read_word(0xA15128), rom_checksum());
    EXPECT_EQ(sh2_master_context.r[15], 0x06040000u);
    // The slave's stack starts 2 KB below the master's, which starts at the end of the SDRAM.
    EXPECT_EQ(sh2_slave_context.r[15], 0x0603F800u);
    for (const Sh2Context* cpu : {&sh2_master_context, &sh2_slave_context})
        EXPECT_EQ(std::tie(cpu->gbr, cpu->vbr, cpu->imask), std::tuple(0x20004000, 0x06000000, 15));
    // Vectors lead into a table of six-byte entries in the cartridge: vector 1 to 0x880200, vector
    // 47 to 0x880314.
    for (uint32_t vector = 1; vector < 48; vector++)
        EXPECT_EQ(md_bus_read_word(vector * 4) << 16 | md_bus_read_word(vector * 4 + 2),
                  0x880200 + 6 * (vector - 1));
    EXPECT_EQ(md_bus_read_word(0xC0), 0x4E75); // rts
}

// Released late in a frame, the master makes up all of that frame's time before the slave has a turn.
TEST(S32xCartridge, SlaveStartsAfterTheCopyHoweverFarTheMasterIsAhead) {
    constexpr uint32_t SOURCE = 0x1000, TARGET = 0x2000, SIZE = 0x4000;
    // The slave's entry is the last long word of the copied block, 0x06005FFC, so a slave that
    // starts before the copy is complete finds no program there.
    constexpr uint32_t MASTER_ENTRY = 0x06000000 + TARGET, SLAVE_ENTRY = MASTER_ENTRY + SIZE - 4;
    constexpr uint32_t IDLE = 0xAFFE0009; // bra .; nop
    start_idle_32x();
    for (const auto& [place, value] : {std::pair{0x3D4u, SOURCE},
                                       {0x3D8, TARGET},
                                       {0x3DC, SIZE},
                                       {0x3E0, MASTER_ENTRY},
                                       {0x3E4, SLAVE_ENTRY},
                                       {SOURCE, 0xE001C208},     // mov #1,r0; over the master's word
                                       {SOURCE + 4, 0xC2090009}, // and over the slave's; nop
                                       {SOURCE + 8, IDLE},
                                       {SOURCE + SIZE - 4, IDLE}})
        store_be32(&s32x_rom[place], value);

    md_bus_write_byte(0xA15101, 3);
    // The master uses up its whole share first and may overwrite both words before the slave looks
    // at them. The long 1 leaves the upper half of the slave's word zero, so "S_" can only appear
    // after that.
    for (const uint32_t target : {20000, 300000}) {
        EXPECT_EQ(md_bus_read_word(0xA15124), 0);
        sh2_execute(sh2_master_context, target);
        sh2_execute(sh2_slave_context, target);
    }
    EXPECT_EQ(sh2_master_context.pc, MASTER_ENTRY + 8);
    EXPECT_EQ(sh2_slave_context.pc, SLAVE_ENTRY);
    EXPECT_EQ(md_bus_read_word(0xA15124), 0x535F); // "S_"
}

TEST(S32xCartridge, DemoDrawsAPictureEveryFrameWithoutSleeping) {
    constexpr uint32_t PICTURE = 0xA1512A;
    start_32x_game("demo.32x");
    run_frames(15);
    const uint16_t first = md_bus_read_word(PICTURE);
    run_frames(5);
    EXPECT_EQ(md_bus_read_word(PICTURE), first + 5);
    EXPECT_EQ(sh2_master_context.status | sh2_slave_context.status, 0);
    EXPECT_GT(std::set(screen_line(0), screen_line(223)).size(), 200u);
}

TEST(S32xCartridge, ResetRevivesAHaltedProcessor) {
    start_32x_game("tests/modes.32x");
    run_frames(1);
    // This destroys the program and the vectors together, so the master cannot recover through an
    // exception. The reset has to bring the program back from the cartridge.
    s32x_sdram.fill(0xFF);
    run_frames(1);
    ASSERT_EQ(sh2_master_context.status, SH2_STATUS_HALTED);
    s32x_reset();
    run_frames(2);
    md_bus_write_word(COMMAND, 1);
    run_frames(2);
    EXPECT_EQ(md_bus_read_word(COMMAND), 0);
}

TEST(S32xCartridge, MissingBootRomIsNamedAndAShortOneIsPadded) {
    power_on_consoles();
    for (const auto& [path, name] : {std::pair{&s32x_68000_bios_path, "Genesis 32X"},
                                     {&s32x_master_bios_path, "Master SH2"},
                                     {&s32x_slave_bios_path, "Slave SH2"}}) {
        // All three paths are restored for each case, so that just one ROM is missing and the
        // message must name that one.
        use_our_32x_boot_roms();
        *path = scratch_dir() / "missing.bin";
        headless_prompts.messages.clear();
        rom_load_by_name(built_rom("demo.32x"));
        EXPECT_FALSE(game_running());
        EXPECT_EQ(headless_prompts.messages,
                  std::vector{"Error: Your 32X bios files aren't correctly configured :\n" +
                              std::string(name) +
                              " bios not found.\nGo to menu 'Option -> Bios/Misc Files' to set up them"});
    }

    start_32x_game("demo.32x");
    s32x_slave_bios_path = write_scratch_file("short.bin", "A");
    start_game(built_rom("demo.32x"));
    // The start before has left a full ROM in the array, so the zeros behind the 'A' show that its
    // remains were cleared.
    EXPECT_EQ(s32x_slave_bios, decltype(s32x_slave_bios){'A'});
}

} // namespace
