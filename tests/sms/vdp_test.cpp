// The Master System's video chip: random scenes against a compositor that works pixel by pixel, and its
// ports, colours, counters and interrupts.
#include "common/screen.h"
#include "fixture.h"
#include "machine/z80_bus.h"
#include "sms/sms.h"
#include "sms/vdp.h"
#include "support/folders.h"
#include "vdp/colors.h"
#include "vdp/render.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A Scene holds one set of registers, video memory and colours, and works out the picture from
// them a pixel at a time. Its line method lays the background first and the sprites over it,
// giving colour numbers that pixel turns into screen values. check_random_scenes gives the same
// bytes to the emulated chip, runs a frame and compares each line, then the collision flag, which
// the scene gathers while its lines are composed. The remaining tests check ports, palette,
// interrupts and counters, some of them with small Z80 programs.
struct Scene {
    bool game_gear;
    Bytes reg, vram, cram;
    bool collision = false;

    // A row of a tile is four bytes, one for each bit of the colour, with the leftmost pixel in
    // bit 7.
    int tile_pixel(int tile, int x, int y) const {
        int color = 0;
        for (int plane = 0; plane < 4; ++plane)
            color |= (vram[tile * 32 + y * 4 + plane] >> (7 - x) & 1) << plane;
        return color;
    }

    // The colour's number, plus 32 if it hides sprites.
    int background(int x, int y) const {
        // The Game Gear draws just the tile columns that touch its window: with reg[8] = 3, x from
        // 43 to 210. Colour 0 outside them matters, as it cannot hide sprites, which still collide
        // there.
        if (game_gear ? x < 48 - (-reg[8] & 7) || x >= 216 - (-reg[8] & 7) : !vdp_show_low_priority) return 0;
        const int scroll = !game_gear && reg[0] & 0x40 && y < 16 ? 0 : reg[8];
        // The lock goes by tile columns, so its edge moves with the fine scroll: with a scroll of
        // 3 it begins at x = 187.
        const bool locked = !game_gear && reg[0] & 0x80 && x + (-scroll & 7) >= 192;
        // The map is 32 tiles wide and 28 high, so it wraps at 256 across but at 224 down.
        const int map_x = (x - scroll) & 255, map_y = locked ? y : (y + reg[9]) % 224;
        const int entry = load_le16(&vram[(reg[2] & 0x0E) * 0x400 + map_y / 8 * 64 + map_x / 8 * 2]);
        const int color = tile_pixel(entry & 0x1FF, (entry & 0x200 ? ~map_x : map_x) & 7,
                                     (entry & 0x400 ? ~map_y : map_y) & 7);
        return color + (entry & 0x800 ? 16 : 0) + (entry & 0x1000 && color ? 32 : 0);
    }

    // Numbers below 32 can be covered by a sprite, those from 32 to 63 cannot, and those from 64
    // on are sprites. The low five bits remain the colour's place in colour memory.
    std::vector<int> line(int y) {
        const int backdrop = 16 + (reg[7] & 15);
        std::vector<int> pixels(256, backdrop);
        if (!game_gear && !(reg[1] & 0x40)) return pixels;
        for (int x = 0; x < 256; ++x)
            pixels[x] = background(x, y);
        if (vdp_show_sprites) add_sprites(pixels, y);
        // This comes after the sprites, so the blank column covers them, but their collisions
        // there still count.
        if (reg[0] & 0x20) std::fill_n(pixels.begin(), 8, backdrop);
        return pixels;
    }

    void add_sprites(std::vector<int>& pixels, int y) {
        const uint8_t* table = &vram[(reg[5] & 0x7E) * 128];
        const int zoom = reg[1] & 1 ? 2 : 1, height = reg[1] & 2 ? 16 : 8;
        for (int n = 0, shown = 0; n < 64 && table[n] != 0xD0; ++n) {
            const int row = y - (table[n] >= 240 ? table[n] - 255 : table[n] + 1);
            // Sprites count towards the eight as soon as they touch the line, even if they are
            // transparent or off to the side.
            if (row < 0 || row >= height * zoom || ++shown > 8) continue;
            // A tall sprite drops the lowest bit of its tile number, and rows 8 to 15 run on into
            // the next tile.
            const int tile = (table[129 + 2 * n] + (reg[6] & 4 ? 256 : 0)) & (height == 16 ? ~1 : ~0);
            for (int i = 0; i < 8 * zoom; ++i) {
                const int x = table[128 + 2 * n] - (reg[0] & 8) + i,
                          color = tile_pixel(tile, i / zoom, row / zoom);
                if (x < 0 || x > 255 || color == 0) continue;
                collision |= pixels[x] >= 64;
                // A pixel once taken is not drawn again, so the earlier sprite wins. Where the
                // background hides sprites no pixel is marked, so none collide there.
                if (pixels[x] < 32) pixels[x] = 64 + 16 + color;
            }
        }
    }

    uint16_t pixel(int number) const {
        const auto gun = [&](int n) {
            // A Game Gear gun has four bits, of which the lowest is dropped, so 15 becomes 224. A
            // Master System gun has two, and 3 becomes 192.
            return uint8_t(game_gear ? (load_le16(&cram[2 * number]) >> 4 * n & 14) * 16
                                     : (cram[number] >> 2 * n & 3) * 64);
        };
        return rgb_to_pixel({gun(0), gun(1), gun(2)}, rgb555_mode);
    }
};

void check_random_scenes(bool game_gear) {
    sms_bright_palette = 0;
    start_sms(sms_cartridge(), game_gear ? "game.gg" : "game.sms");
    // The seed is 0 or 1, so a failing scene comes back on the next run.
    std::mt19937 random(game_gear);
    for (int round = 0; round < 40; ++round) {
        Scene scene{game_gear, random_bytes(random, 11), random_bytes(random, 0x4000),
                    random_bytes(random, game_gear ? 64 : 32)};
        if (round % 8 != 0) scene.reg[1] |= 0x40;
        for (int n = 0; n < 64 && round % 3 == 0; ++n) // A crowd, against the limit.
            scene.vram[(scene.reg[5] & 0x7E) * 128 + n] %= 64;
        // This must follow the crowding, which would turn the end mark 0xD0 into 16.
        if (round % 4 == 1) scene.vram[(scene.reg[5] & 0x7E) * 128 + round / 4] = 0xD0;
        vdp_show_low_priority = round != 5;
        vdp_show_sprites = round != 6;
        for (int i = 0; i < 11; ++i)
            vdp_write_register(i, scene.reg[i]);
        vdp_write(0x4000, scene.vram);
        vdp_write(0xC000, scene.cram);
        screen_buffer.fill(0xFFFF); // Stands for messages, of which nothing may stay beside the picture.
        run_frames(1);

        // Four lines past the picture are compared too, and must have been cleared to black.
        for (int y = 0; y < 196; ++y) {
            std::vector<uint16_t> expected(256);
            if (game_gear ? y >= 24 && y < 168 : y < 192) {
                const std::vector<int> numbers = scene.line(y);
                for (int x = game_gear ? 48 : 0; x < (game_gear ? 208 : 256); ++x)
                    expected[x] = scene.pixel(numbers[x] & 31);
            }
            ASSERT_EQ(std::vector(screen_line(y), screen_line(y) + 256), expected)
                << "scene " << round << ", line " << y;
        }
        EXPECT_EQ(bool(sms_port_read(PORT_VDP_CONTROL) & 0x20), scene.collision) << "scene " << round;
    }
}

TEST(SmsVdp, MasterSystemScenesMatchTheCompositor) {
    check_random_scenes(false);
}

TEST(SmsVdp, GameGearScenesMatchTheCompositor) {
    check_random_scenes(true);
}

// Register 2 = 0x0E leaves its lowest bit clear, and the picture is still shown: blue, with the left half of
// one tile green, and none of the red backdrop.
TEST(SmsVdp, AProgramThatPutsTheNameTableAt0x3800IsShown) {
    sms_bright_palette = 0;
    start_sms(read_bytes(built_rom("tests/name_table.sms")));
    run_frames(2);
    const uint16_t blue = rgb_to_pixel({0, 0, 0xC0}, rgb555_mode),
                   green = rgb_to_pixel({0, 0xC0, 0}, rgb555_mode);
    for (int y = 0; y < 192; ++y) {
        std::vector<uint16_t> expected(256, blue);
        if (y >= 16 && y < 24) std::fill_n(&expected[24], 4, green);
        ASSERT_EQ(std::vector(screen_line(y), screen_line(y) + 256), expected) << "line " << y;
    }
}

TEST(SmsVdp, ColoursFollowTheBrightPaletteAndThePixelFormat) {
    rgb555_mode = false;
    start_sms();
    // The second byte has red 1, green 2 and blue 3.
    vdp_write(0xC000 + 32, {0x0C, 0x39}); // The address wraps. Green, then 80, 160 and 255.
    EXPECT_EQ(vdp_palette[0], 0x07E0);
    EXPECT_EQ(vdp_palette[1], 10 << 11 | 40 << 5 | 31);
    rgb555_mode = true;
    vdp_build_color_tables();
    EXPECT_EQ(vdp_palette[0], 0x03E0);
}

TEST(SmsVdp, ReadsAreBufferedAndTheStatusEndsACommand) {
    start_sms();
    sms_port_write(PORT_VDP_CONTROL, 0x55);
    // Without this read, 0x55 would be taken as the first half of the next command.
    sms_port_read(PORT_VDP_CONTROL);
    // The write starts at the last byte of video memory, so 2 and 3 land at addresses 0 and 1, and
    // the reads must wrap alike.
    vdp_write(0x7FFF, {1, 2, 3});
    vdp_command(0x3FFF);
    for (const int expected : {1, 2, 3})
        EXPECT_EQ(sms_port_read(PORT_VDP_DATA), expected);
}

// The handler notes the V counter of each interrupt, and reads the status from the given port.
Bytes interrupt_lines(uint8_t mode1, uint8_t mode2, uint8_t reload, uint8_t status_port = PORT_VDP_CONTROL) {
    Bytes image = sms_cartridge({0x21, 0x00, 0xC0, 0xFB, 0x18, 0xFE}); // LD HL,C000h; EI; JR to itself
    const Bytes handler = {0xDB, 0x7E, 0x77, 0x23, 0xDB, status_port, 0xFB, 0xC9};
    std::ranges::copy(handler, &image[0x38]);
    start_sms(image);
    vdp_write_register(0, mode1);
    vdp_write_register(1, mode2);
    vdp_write_register(10, reload);
    run_frames(1);
    return Bytes(z80_ram.begin(), std::ranges::find(z80_ram, 0));
}

TEST(SmsVdp, InterruptsComeOnTheirLinesUntilTheyAreAcknowledged) {
    EXPECT_EQ(interrupt_lines(0x10, 0x00, 49), (Bytes{49, 99, 149}));
    EXPECT_EQ(interrupt_lines(0x10, 0x20, 95), (Bytes{95, 191, 193}));
    EXPECT_EQ(interrupt_lines(0x00, 0x00, 0), Bytes());
    EXPECT_EQ(interrupt_lines(0x10, 0x00, 0).size(), 192u); // On line 0, interrupts are not yet enabled.
    EXPECT_EQ(interrupt_lines(0x10, 0x00, 190, 0x00), (Bytes{190, 191, 192}));

    const Bytes unanswered = interrupt_lines(0x00, 0x20, 0, 0x00);
    ASSERT_EQ(unanswered.size(), 31u);
    EXPECT_EQ(Bytes(unanswered.begin() + 24, unanswered.begin() + 28), (Bytes{0xD9, 0xDA, 0xD5, 0xD6}));
}

TEST(SmsVdp, TheHCounterFollowsTheCyclesLeft) {
    start_sms(sms_cartridge({0xDB, 0x7F, 0x32, 0x00, 0xC0, 0x76})); // IN A,(7Fh); LD (C000h),A; HALT
    run_frames(1);
    // The IN takes 11 cycles and leaves 216, which gives 54 * 3 = 162.
    EXPECT_EQ(z80_ram[0], (227 - 11) / 4 * 3);
}

} // namespace
