// The demo cartridge, which is also the benchmark: it has to keep up with the frames and answer the pad.
#include "common/screen.h"
#include "machine/pads.h"
#include "support/console.h"
#include "support/folders.h"
#include "vdp/sprites.h"
#include "vdp/vdp.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Boots the built demo cartridge and plays it on the emulated console, checking motion, sprite
// load, steering and raster colours. SetUp runs before each test and lets ten frames pass. A test
// then sets the pad records where it needs them, steps further frames and reads the VDP's state or
// the drawn lines.
struct genesis_demo : testing::Test {
    void SetUp() override {
        start_game(built_rom("demo.gen"));
        run_frames(10);
    }
};

TEST_F(genesis_demo, moves_on_every_frame_and_stays_within_the_sprite_limit) {
    for (int frame = 0; frame < 120; ++frame) {
        pad_records[PAD_1].a = frame < 40 ? PAD_RELEASED : PAD_PRESSED;
        const auto before = vdp_vram;
        run_frames(1);
        ASSERT_TRUE(vdp_vram != before) << "frame " << frame;
        ASSERT_FALSE(vdp_status & VDP_STATUS_OVERFLOW) << "frame " << frame;
    }
}

TEST_F(genesis_demo, the_pad_steers_the_ship_by_two_pixels_a_frame) {
    const VdpSpriteCacheEntry& ship = vdp_sprite_cache[0];
    pad_records[PAD_1].up = pad_records[PAD_1].right = PAD_PRESSED;
    run_frames(3);
    // A copy, while ship is a reference that follows the live cache entry. Ten frames at two
    // pixels make 20, and steering up lowers y.
    const VdpSpriteCacheEntry before = ship;
    run_frames(10);
    EXPECT_EQ(ship.x - before.x, 20);
    EXPECT_EQ(ship.y - before.y, -20);
}

TEST_F(genesis_demo, the_line_interrupt_shades_the_sky) {
    std::set<uint16_t> shades;
    for (int line = 0; line < 90; ++line)
        shades.insert(screen_line(line)[0]);
    EXPECT_GE(shades.size(), 8u);
}

} // namespace
