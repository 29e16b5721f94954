// The debugger on running consoles: what its keys do to each processor, and what its panes then show.
#include "common/console.h"
#include "common/screen.h"
#include "debugger/debugger.h"
#include "debugger/panes.h"
#include "machine/bus.h"
#include "machine/z80_bus.h"
#include "s32x/memory.h"
#include "s32x/s32x.h"
#include "segacd/cdd.h"
#include "segacd/memory.h"
#include "support/cd.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/host.h"
#include "support/s32x.h"
#include "vdp/colors.h"
#include "vdp/memory.h"
#include "vdp/vdp.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keys by what is printed on them. "*", "-" and "+" are the keypad's.
void press(std::string_view keys) {
    // The place of a character in this table, plus 0x10, is its scan code: Q gives 0x10, A is the
    // 15th character and gives 0x1E, the space gives 0x39 and "+" gives 0x4E. The dots only fill
    // the places between, so a key used here must be in the table in upper case, and adding one
    // means replacing the dot at its own place.
    constexpr std::string_view FROM_0X10 = "QWERTYUIOP....ASDFGHJKL;....ZXCVBNM../.*. ................-...+";
    for (const char key : keys)
        dbg_handle_key(0x10 + int(FROM_0X10.find(key)));
}

void start_idle_genesis() {
    start_game_image(idle_cartridge());
}

void start_cd_demo() {
    set_cd_bios(built_rom("cd_bios.bin"));
    start_game(built_rom("cd_demo.iso"));
}

// The offset counts bytes, and the caller must leave room for the words. The byte order depends on
// the memory: the default suits RAM that is held as words of the host, while cartridge images and
// the SDRAM of the 32X need store_be16.
void put_words(std::span<uint8_t> memory, size_t offset, std::initializer_list<uint16_t> words,
               void (*store_word)(uint8_t*, uint16_t) = store_host16) {
    for (const uint16_t word : words) {
        store_word(&memory[offset], word);
        offset += 2;
    }
}

// Counts from the corner of the whole buffer, so the margin at the left is part of `cell`.
uint16_t pixel_at(int cell, int line) {
    return screen_buffer[line * SCREEN_PITCH + cell];
}

// moveq #-2,d0; lea 0x1234.w,a1; nop; then addq.l #1,d1 and a branch back to it.
constexpr std::initializer_list<uint16_t> M68K_PROGRAM = {0x70FE, 0x43F8, 0x1234, 0x4E71, 0x5281, 0x60FC};

// Needs M68K_PROGRAM at the processor's PC and zero in D1. The first two steps run moveq and lea;
// as lea leaves the flags alone, N=1 and Z=0 still tell of the -2 in D0.
void expect_stepping(M68kContext& cpu, TextPane (*status_pane)()) {
    const uint32_t start = cpu.pc;
    press("TT");
    EXPECT_EQ(status_pane().rows[1], "A3=00000000 A4=00000000 A5=00000000 N=1");
    EXPECT_THAT(status_pane().rows[0], HasSubstr("A1=00001234"));
    EXPECT_THAT(status_pane().rows[2], HasSubstr("D0=FFFFFFFE Z=0"));
    press("N");
    // Past moveq, lea and nop, which take 2 + 4 + 2 bytes.
    EXPECT_EQ(cpu.pc, start + 8);
    press("YUIOP");
    // The five keys run 10, 100, 1,000, 10,000 and 100,000 instructions, 111,110 together. The
    // loop has two instructions, only one of which adds, so D1 ends at 55,555.
    EXPECT_EQ(cpu.d[1], 111'110u / 2);
}

TEST(Debugger, StepsAndInterruptsTheMain68000) {
    Bytes image = idle_cartridge();
    put_words(image, 0x200, M68K_PROGRAM, store_be16);
    // The 68000 finds the handler of an autovectored interrupt at 0x60 + 4 * level: 0x70 for level
    // 4 and 0x78 for level 6.
    put_long(image, 0x70, 0x400);
    put_long(image, 0x78, 0x600);
    start_game_image(image);
    debug_mode = DEBUG_MAIN_68000;
    EXPECT_EQ(dbg_main_code_pane().rows[0], "0200   MOVEQ   #$FE,D0");
    EXPECT_EQ(dbg_main_code_pane().rows[2], "0206   NOP");
    expect_stepping(m68k_main_context, dbg_main_status_pane);

    // Clears the interrupt mask, which would hold back level 4. Taking an interrupt then raises
    // the mask to its level, hence SR=2400, and level 6 still gets through that mask and leaves
    // 2600.
    m68k_main_context.sr = M68K_SR_SUPERVISOR;
    press("HT");
    EXPECT_EQ(dbg_main_status_pane().rows[5], "D7=00000000 PC=00000400 SR=2400");
    press("JT");
    EXPECT_EQ(dbg_main_status_pane().rows[5], "D7=00000000 PC=00000600 SR=2600");
}

TEST(Debugger, StepsAndInterruptsTheSub68000AndItsDrive) {
    start_idle_cd();
    // The vectors that a reset reads: the stack pointer 0x00008000, then the PC 0x00000200. They
    // must be in place before m68k_reset.
    put_words(scd_prg_ram, 0, {0, 0x8000, 0, 0x200});
    put_words(scd_prg_ram, 0x200, M68K_PROGRAM);
    m68k_reset(m68k_sub_context);
    debug_mode = DEBUG_SUB_68000;
    EXPECT_EQ(dbg_sub_code_pane().rows[1], "0202   LEA     ($1234),A1");
    // Kept to prove that stepping the sub 68000 neither moves the main one nor spends its cycles.
    const uint32_t main_pc = m68k_main_context.pc, main_cycles = m68k_main_context.cycle_counter;
    expect_stepping(m68k_sub_context, dbg_sub_status_pane);
    EXPECT_EQ(m68k_main_context.pc, main_pc);
    EXPECT_EQ(m68k_main_context.cycle_counter, main_cycles);

    // Here H asks for level 5 and J for level 4, not 4 and 6 as on the main 68000. Each request is
    // a bit numbered by its level, and both stay pending because no step follows.
    press("H");
    EXPECT_EQ(m68k_sub_context.int_state[0], 1 << 5);
    press("J");
    EXPECT_EQ(m68k_sub_context.int_state[0], 1 << 5 | 1 << 4);

    const int lba = cdd_lba;
    cdd_status_changed = true;
    // The keys before the spaces move the drive on by one sector in all. The two spaces lead to
    // the view of word RAM, where the last C must change nothing.
    press("CZ  C");
    EXPECT_FALSE(cdd_status_changed) << "a step of the drive sends its status";
    EXPECT_EQ(cdd_lba, lba + 1) << "the view of word RAM leaves the drive alone";

    // Goes in by the main 68000's bus, at offset 0x12 of the gate array, and must come out under
    // the same offset in the pane.
    md_bus_write_word(0xA12012, 0xBEEF);
    EXPECT_EQ(dbg_cd_status_pane().rows[4], "GD10=0000 GD12=BEEF GD14=0000 GD16=0000");
}

TEST(Debugger, StepsAndInterruptsTheZ80) {
    start_idle_genesis();
    // ld sp,0x1000; ld a,0x7F; inc a; im 1; halt; ei
    std::ranges::copy(Bytes{0x31, 0x00, 0x10, 0x3E, 0x7F, 0x3C, 0xED, 0x56, 0x76, 0xFB}, z80_ram.begin());
    debug_mode = DEBUG_Z80;
    // Four steps run 3 + 2 + 1 + 2 bytes of code, which leaves PC on the HALT at 8.
    press("TTTT");
    EXPECT_EQ(dbg_z80_code_pane().rows[0], "0008: 76                HALT");
    const TextRows status = dbg_z80_status_pane().rows;
    // 0x7F + 1 is 0x80: the sign, the half carry and the overflow are set, so F is 0x80 + 0x10 +
    // 0x04 = 0x94.
    EXPECT_THAT(status[0], HasSubstr("AF =8094"));
    EXPECT_THAT(status[2], HasSubstr("SP =1000 PC =0008"));
    EXPECT_EQ(status[4], "S=1 Z=0 Y=0 H=1 X=0 P=1 N=0 C=0");
    EXPECT_EQ(status[6], "Bank68K=00FF8000 State=01");

    // N moves PC past the HALT, so that the steps after it can reach EI. The second T is there
    // because a Z80 takes no interrupt until the instruction after EI is done.
    press("NTTHT");
    // Taking the interrupt pushed the two bytes of the return address below 0x1000.
    EXPECT_EQ(z80_context.sp, 0x0FFE);
    EXPECT_NEAR(z80_context.pc, Z80_MODE_1_ADDRESS, 1);
}

TEST(Debugger, StepsAndInterruptsEachSh2Alone) {
    start_idle_32x();
    // mov #-3,r1; sett; sleep; nop; then add #1,r2 and a conditional branch back to it.
    put_words(s32x_sdram, 0x100, {0xE1FD, 0x0018, 0x001B, 0x0009, 0x7201, 0x89FD}, store_be16);
    // Both processors run the same code from the shared SDRAM. Their PC is held ahead of the
    // instruction to run, so the lead is added here, and the pane shows 06000100 without it.
    for (Sh2Context* cpu : {&sh2_master_context, &sh2_slave_context}) {
        sh2_enable(*cpu);
        sh2_set_pc(*cpu, 0x06000100 + SH2_PC_LEAD);
    }

    debug_mode = DEBUG_MASTER_SH2;
    // The order of this list must be that of the views, since the space at the end of each round
    // is what brings up the next processor.
    for (Sh2Context* cpu : {&sh2_master_context, &sh2_slave_context}) {
        EXPECT_EQ(dbg_sh2_code_pane(*cpu).rows[0], "06000100:E1FD   mov #FD, r1");
        // More steps than there are instructions before the sleep, which holds the processor: R2
        // stays 0. The byte FD is extended by its sign to FFFFFFFD.
        press("Y");
        EXPECT_EQ(dbg_sh2_status_pane(*cpu).rows[0], "R0=00000000 R1=FFFFFFFD R2=00000000 T=1");
        EXPECT_THAT(dbg_sh2_status_pane(*cpu).rows[5], HasSubstr("PC=06000106 SR=00F1 St=0002"));
        press("NP");
        // 100,000 steps of a loop of two instructions. The branch is taken each time because sett
        // set T and adding a constant does not change it.
        EXPECT_EQ(cpu->r[2], 50'000u);
        press("H");
        // The SH-2's autovector is 0x40 + level / 2, so level 8 gives 44 and level 12, asked for
        // by J below, gives 46.
        EXPECT_THAT(dbg_sh2_status_pane(*cpu).rows[7], HasSubstr("IL=08 IV=44"));
        press("J ");
        EXPECT_THAT(dbg_sh2_status_pane(*cpu).rows[7], HasSubstr("IL=0C IV=46"));
    }
}

// The register of the background colour keeps only six bits.
TEST(Debugger, VdpPaneShowsEachRegisterAndTheBeamThatTheKeysMove) {
    start_idle_genesis();
    debug_mode = DEBUG_MAIN_68000;
    // Every register gets a value of its own, so that a line showing the wrong register fails:
    // register 11 must read 4B. Register 7 gets 0x47, of which six bits leave 07.
    for (int index = 0; index < VDP_REGISTER_COUNT; index++)
        vdp_set_register(index, uint8_t(0x40 + index));
    vdp_status = VDP_STATUS_VINT | VDP_STATUS_COLLISION | VDP_STATUS_HBLANK | VDP_STATUS_DMA;
    // The semicolon moves the beam down, and 400 presses run into its last line. One L takes it
    // back by one, to the 318 in the pane.
    press(std::string(400, ';') + "LCV/");
    EXPECT_THAT(dbg_vdp_status_pane().rows,
                ElementsAre("Setting register: 1=40 2=41 3=4B 4=4C", "Pattern Adr: ScrA=42 ScrB=44 Win=43",
                            "Sprite Attribut Adr: Low=45 High=46", "H Scroll Adr: Low=4D High=4E",
                            "H Interrupt=4A    Auto Inc=4F", "BG Color: Low=07 Med=48 High=49",
                            "Scroll Size=50    Window Pos: H=51 V=52", "DMA Lenght: Low=53 High=54",
                            "DMA Source Adr: Low=55 Med=56 High=57", "V Int Happened 1  Sprite overflow 0",
                            "Collision Spr  1  Odd Frame in IM 0", "During V Blank 1  During H Blank  0",
                            "DMA Busy 0  PAL Mode 0 Line Num 318", "VDP Int =00 DMA_Lenght=0000"));
    // More presses than there are lines: the beam must stop at 0 and not go below it.
    press(std::string(400, 'L'));
    EXPECT_EQ(vdp_line, 0);
}

// The panes read the status as a program would, but keep the half-written command, so that the control pane
// shows the port as the program left it and the program's next word still finishes the command.
TEST(Debugger, ControlPaneShowsAHalfWrittenCommand) {
    start_idle_genesis();
    debug_mode = DEBUG_VDP;
    vdp_write_control(0x4000);
    // The first word stands in the upper half of the data, and the flag says that the second is
    // still to come.
    EXPECT_THAT(dbg_vdp_control_pane().rows,
                testing::IsSupersetOf({"Flag : 01       Data : 40000000", "Write : 01      Access : 09"}));
    // Looking at the panes does not end the command that the program is writing.
    dbg_vdp_status_pane();
    EXPECT_TRUE(vdp_ctrl_pending);
    // Joins the first word to make 40000003. Had a pane cleared the flag, this word would have
    // been taken for the start of a new command.
    vdp_write_control(0x0003);
    EXPECT_THAT(dbg_vdp_control_pane().rows,
                testing::IsSupersetOf({"Flag : 00       Data : 40000003", "Write : 00      Access : 09"}));
}

TEST(Debugger, SpaceGoesRoundTheViewsOfTheConsole) {
    // Starts a console and collects the views that the space bar passes between leaving the main
    // 68000 and coming back to it. A ring that never came back would loop for ever.
    const auto round = [](void (*start)()) {
        start();
        std::vector<int> views;
        debug_mode = DEBUG_MAIN_68000;
        for (press(" "); debug_mode != DEBUG_MAIN_68000; press(" "))
            views.push_back(debug_mode);
        return views;
    };
    EXPECT_THAT(round(start_idle_genesis), ElementsAre(2, 3));
    EXPECT_THAT(round(start_idle_cd), ElementsAre(2, 3, 4, 5, 6));
    EXPECT_THAT(round(start_idle_32x), ElementsAre(2, 3, 7, 8, 9));

    const int menu_builds = test_host.menu_builds;
    // The space leads to the Z80 and X adds the picture of the game. With the game shown, T must
    // not step the Z80, so its PC stays 0.
    press(" XT");
    EXPECT_EQ(debug_mode, DEBUG_Z80 + DEBUG_SHOW_GAME);
    EXPECT_EQ(z80_context.pc, 0);
    EXPECT_EQ(test_host.menu_builds, menu_builds + 1);
}

TEST(Debugger, MemoryPanesWrapAtTheEndsOfTheirMemories) {
    start_idle_genesis();
    debug_mode = DEBUG_MAIN_68000;
    put_words(md_ram, 0, {0x1234});
    put_words(scd_word_ram_1m, 0, {0x5678});
    // The last word of the 256 KB, to be seen just before the wrap to 0.
    put_words(s32x_sdram, 0x3FFFE, {0x9ABC}, store_be16);
    z80_ram[1] = 0xDE;

    // Together these keys leave the address 12 bytes, one row, before 0. The first row thus starts
    // at FFF4 and the second at 0000.
    press("SDFWERR");
    EXPECT_EQ(dbg_main_memory_pane().rows[1], "0000:1234 0000 0000 0000 0000 0000");
    // Now 4 bytes before 0: two words come from the end of each memory of words, and the third
    // from its start. The same address reads as FFFC in 64 KB and as 3FFFC in 256 KB.
    dbg_memory_address += 8;
    EXPECT_EQ(dbg_main_memory_pane().rows[0], "FFFC:0000 0000 1234 0000 0000 0000");
    EXPECT_EQ(dbg_sub_memory_pane().rows[0], "3FFFC:0000 0000 5678 0000 0000 0000");
    EXPECT_EQ(dbg_sh2_memory_pane().rows[0], "3FFFC:0000 9ABC 0000 0000 0000 0000");
    EXPECT_THAT(dbg_z80_memory_pane().rows[0], testing::EndsWith(" 00 DE 00 00 00 00 00 00"));
    EXPECT_THAT(dbg_z80_memory_pane().rows[1], testing::StartsWith("0008:"));
}

TEST(Debugger, TilePanesScrollStackAndWrap) {
    start_idle_cd();
    debug_mode = DEBUG_VDP;
    // The minus must not take the address below 0. The stars leave palette 7 chosen, whose colours
    // start at 7 * 16 = 112.
    press("-/*******");
    EXPECT_EQ(dbg_tile_address, 0);
    press(std::string(200, '+'));
    // The last page that fits: 320 tiles of 32 bytes are 0x2800 bytes, and 0xD800 + 0x2800 is the
    // end of the 64 KB. In word RAM the same page ends at 0x40000.
    EXPECT_EQ(dbg_tile_address, 0xD800);
    // Rows hold 16 tiles, so this is tile 17. Its lines take 4 bytes, so the word opens the second
    // line, and the F is the second pixel there.
    vdp_store_word(vdp_vram, 0xD800 + 17 * 32 + 4, 0x0F00); // The second tile of the second row.
    dbg_draw_screen();
    EXPECT_EQ(pixel_at(30 + 8 + 1, 10 + 8 + 1), rgb555_mode ? 0x7BDE : 0xF79E);
    EXPECT_EQ(pixel_at(30 + 8, 10 + 8 + 1), 0);

    debug_mode = DEBUG_WORD_RAM;
    press(std::string(200, '+'));
    EXPECT_EQ(dbg_tile_address, 0x3D800);
    // In this view a cell is two tiles high, so a row of 16 cells takes 32 tiles or 1024 bytes.
    // Tile 3 of the second row is then the lower half of its second cell, and the 1 is its fourth
    // pixel.
    put_words(scd_word_ram, 0x3D800 + 1024 + 3 * 32, {0x0001}); // The lower tile of the second column.
    dbg_draw_screen();
    EXPECT_EQ(pixel_at(30 + 8 + 3, 10 + 16 + 8), vdp_palette[113]);

    // The two views share their address.
    debug_mode = DEBUG_VDP;
    dbg_draw_screen();
    // 0x3D800 wraps to 0xD800 in video RAM, so the F stored earlier is back, in colour 112 + 15.
    EXPECT_EQ(pixel_at(30 + 8 + 1, 10 + 8 + 1), vdp_palette[127]);
}

// A text outside the picture, or one that lies on another, could not be read.
TEST(Debugger, NoTextIsCutOffOrCovered) {
    start_idle_32x();
    put_words(md_ram, 0, {0x23F9, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}); // The longest line of code.
    m68k_main_context.pc = 0xFF0000;
    Sh2Context& sh2 = sh2_master_context;
    // These panes must be built before start_idle_cd replaces the console that they describe.
    std::vector<std::vector<TextPane>> views = {
        {dbg_main_memory_pane(), dbg_main_code_pane(), dbg_main_status_pane(), dbg_vdp_status_pane()},
        {dbg_z80_memory_pane(), dbg_z80_code_pane(), dbg_z80_status_pane()},
        {dbg_vdp_control_pane(), dbg_sprite_list_pane()},
        {dbg_sh2_memory_pane(), dbg_sh2_code_pane(sh2), dbg_sh2_status_pane(sh2), dbg_32x_status_pane()},
    };
    start_idle_cd();
    // The two chips' panes belong to different views, so each is checked with the sub 68000's
    // panes but not against the other.
    for (const TextPane& chip : {dbg_cd_status_pane(), dbg_cdc_status_pane()})
        views.push_back({dbg_sub_memory_pane(), dbg_sub_code_pane(), dbg_sub_status_pane(), chip});

    for (const std::vector<TextPane>& panes : views) {
        std::vector<bool> taken(screen_buffer.size());
        // Marks the cells of one line of text and fails if one is taken. Places count upwards from
        // the bottom of the picture while the buffer's lines count downwards, hence the
        // subtraction. A glyph is 8 lines high, so its bottom line must be at least 7.
        const auto claim = [&](const std::string& text, int glyph_width, int left, int y) {
            const int right = left + int(text.size()) * glyph_width, bottom = SCREEN_HEIGHT - 1 - y;
            ASSERT_TRUE(left >= SCREEN_MARGIN && right <= SCREEN_MARGIN + SCREEN_WIDTH) << text;
            ASSERT_TRUE(bottom >= 7 && bottom < 224) << text;
            for (int line = bottom - 7; line <= bottom; line++) {
                for (int cell = line * SCREEN_PITCH + left; cell < line * SCREEN_PITCH + right; cell++) {
                    ASSERT_FALSE(taken[cell]) << text;
                    taken[cell] = true;
                }
            }
        };
        for (const TextPane& pane : panes) {
            claim(pane.title, pane.heading ? 8 : 4, pane.title_place.x, pane.title_place.y);
            for (int row = 0; row < int(pane.rows.size()); row++)
                claim(pane.rows[row], 4, pane.rows_place.x, pane.rows_place.y - 8 * row);
        }
    }
}

struct Console {
    void (*start)();
};

// A command can ask for any view, also for one whose chips the console does not have.
struct EveryKey : testing::TestWithParam<Console> {};
INSTANTIATE_TEST_SUITE_P(Debugger, EveryKey,
                         testing::Values(Console{[] { start_game(built_rom("demo.gen")); }},
                                         Console{[] { start_game(built_rom("demo.sms")); }},
                                         Console{[] { start_32x_game("demo.32x"); }},
                                         Console{start_cd_demo}));

// Has no expectation of its own: it passes if nothing crashes. What a key changes is kept for the
// next ones, so odd addresses and states pile up.
TEST_P(EveryKey, IsHarmlessInEveryView) {
    GetParam().start();
    run_frames(30);
    for (int view = DEBUG_MAIN_68000; view <= DEBUG_32X_VDP; view++) {
        for (const int mode : {view, view + DEBUG_SHOW_GAME}) {
            for (int scan_code = 0; scan_code < 0x80; scan_code++) {
                // Set again for each key, because some keys change the view themselves.
                debug_mode = mode;
                dbg_handle_key(scan_code);
            }
            dbg_draw_screen();
        }
    }
    // With the debugger off, the frames run the game again from whatever state the keys have left.
    debug_mode = DEBUG_OFF;
    run_frames(2);
}

} // namespace
