// The line renderer: random scenes against the slow compositor, and what random scenes cannot show.
#include "base/bytes.h"
#include "chip.h"
#include "reference.h"
#include "vdp/render.h"

#include <random>

namespace {

constexpr uint16_t SPRITE_EVENTS = VDP_STATUS_COLLISION | VDP_STATUS_OVERFLOW;

// Noise, with enough transparent pixels and whole transparent stretches for every layer to show.
void scramble_memories(std::mt19937& random) {
    for (uint32_t address = 0; address < VDP_VRAM_SIZE; address += 4) {
        // Multiplying by 15 turns each chosen low bit into a full half-byte, so about half the
        // pixels become transparent. Every other 1K block skips this mask and stays dense.
        const uint32_t opaque = (random() & 0x11111111) * 15;
        store<uint32_t>(&vdp_vram[address], uint32_t(random() & (address & 0x400 ? ~0u : opaque)));
    }
    // The cleared stretch begins at 0x7000 at the latest and is 0x8000 bytes long at most, so it
    // ends within VRAM.
    std::fill_n(&vdp_vram[random() % 8 * 0x1000], 0x8000 >> random() % 4, 0);
    // The generator goes by reference. A copy would leave the original where it was, and VSRAM
    // would repeat the numbers CRAM got.
    std::ranges::generate(vdp_cram, std::ref(random));
    std::ranges::generate(vdp_vsram, std::ref(random));
}

// A chain of sprites that crowd around line `y`.
void scatter_sprites(std::mt19937& random, int y, bool doubled) {
    const uint32_t table = (vdp_regs[5] & (vdp_regs[12] & 1 ? 0x7E : 0x7F)) << 9;
    // Half the chains are short. The others can exceed the 80 sprites the compositor follows, and
    // many crowd a line enough to overflow it.
    const uint32_t count = 1 + random() % (random() % 2 ? 8 : 127);
    const uint32_t spread = 48 << random() % 3;
    set_registers({{15, 2}});
    for (uint32_t index = 0; index < count; ++index) {
        // Sprites are at most 32 lines high, so starting them from 32 lines above y lets many of
        // them cross it. In double resolution the table counts half lines, hence the shift.
        const uint32_t top = (128 + y - 32 + random() % spread) << doubled;
        // The last sprite links to 0 or back to a random entry. The latter can make a loop, which
        // only the limit on the count ends.
        const uint32_t link = index + 1 < count ? index + 1 : random() % 2 * (random() % count);
        // One sprite in 40 gets the x of 0 that can hide those behind it, which chance alone would
        // rarely give.
        const uint32_t x = random() % 40 == 0 ? 0 : random();
        // A table at 0xFE00 with 127 entries runs past the end of VRAM and goes on at 0.
        write_words(WRITE_VRAM, (table + index * 8) & 0xFFFF,
                    {uint16_t(top | random() << 10), uint16_t((random() & 0xFF80) | link), uint16_t(random()),
                     uint16_t(x)});
    }
}

// As a raster effect or the user might between two lines, without a write to VRAM.
void change_something(std::mt19937& random) {
    constexpr std::array REGISTERS = {2, 3, 4, 11, 13, 16, 17, 18};
    switch (random() % 12) {
    case 0: vdp_show_low_priority ^= 1; break;
    case 1: vdp_show_high_priority ^= 1; break;
    case 2: vdp_show_sprites ^= 1; break;
    case 3: set_registers({{12, vdp_regs[12] ^ VDP_MODE4_SHADOW_HIGHLIGHT}}); break;
    case 4: std::ranges::generate(vdp_vsram, std::ref(random)); break;
    // Equal scrolls for all 20 column pairs, or for the first 19 while the last pair, at byte 76,
    // keeps its old one.
    case 5: std::fill_n(vdp_vsram.begin(), 76 + random() % 2 * 4, random()); break;
    default: set_registers({{REGISTERS[random() % REGISTERS.size()], random() & 0xFF}}); break;
    }
}

// The parameter holds register 12's bits for the width, double resolution and shadows.
struct vdp_random_scenes : VdpTest, testing::WithParamInterface<int> {};

TEST_P(vdp_random_scenes, match_the_slow_compositor) {
    // Seeding with the mode gives each mode its own scenes, the same in every run.
    std::mt19937 random(GetParam());
    const auto mostly = [&] { return random() % 12 != 0; };
    uint16_t events_seen = 0;
    for (int scene = 0; scene < 120; ++scene) {
        if (scene % 10 == 0) scramble_memories(random);
        for (const int index : {2, 3, 4, 5, 7, 11, 13, 16, 17})
            set_registers({{index, random() & 0xFF}});
        // Even scenes keep register 18 at 0, so that no whole line belongs to the window and plane
        // A gets its share.
        set_registers({{1, mostly() ? 0x40 : 0}, {12, GetParam()}, {18, random() & (scene % 2 ? 0xFF : 0)}});
        vdp_show_low_priority = mostly();
        vdp_show_high_priority = mostly();
        vdp_show_sprites = mostly();
        vdp_sprite_limit = random() % 2;
        const bool allow_doubling = mostly();
        const int first_line = random() % (SCREEN_HEIGHT - 12);
        // This reads registers 5 and 12 to find the table and so must follow their setting. The
        // doubling has to agree with what the renderer is allowed, or the sprites would miss the
        // tested lines.
        scatter_sprites(random, first_line, allow_doubling && (GetParam() & VDP_MODE4_DOUBLE_RESOLUTION));

        // The renderer takes its line from vdp_line, so the loop counts in that variable. Steps of
        // 3 give five lines per scene, the last still on the screen.
        for (vdp_line = first_line; vdp_line <= first_line + 12; vdp_line += 3) {
            SCOPED_TRACE(testing::Message() << "scene " << scene << ", line " << vdp_line);
            const ReferenceLine expected = reference_line(vdp_line, allow_doubling);
            const std::span<const uint8_t> indexes = vdp_compose_line(allow_doubling);
            ASSERT_EQ(Bytes(indexes.begin(), indexes.end()), expected.indexes);
            // Reading the status also clears both events, so the next line starts without them.
            const uint16_t events = vdp_read_status() & SPRITE_EVENTS;
            ASSERT_EQ(events,
                      expected.collision * VDP_STATUS_COLLISION + expected.overflow * VDP_STATUS_OVERFLOW);
            events_seen |= events;
            // Changed only after the comparison, so the next line shows whether the renderer
            // noticed.
            change_something(random);
        }
    }
    // Guards against scenes that agree because nothing happens: each event must have occurred at
    // least once in the 600 lines.
    EXPECT_EQ(events_seen, SPRITE_EVENTS);
}

// The values come in pairs of narrow and wide: plain, double resolution, shadows, and both
// together.
INSTANTIATE_TEST_SUITE_P(modes, vdp_random_scenes,
                         testing::Values(0x00, 0x81, 0x06, 0x87, 0x08, 0x89, 0x0E, 0x8F));

constexpr uint16_t BLACK = 0x0000, RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F;
constexpr uint32_t PLANE_B = 0xE000, SPRITES = 0xF000, OTHER_SPRITES = 0xF400, HSCROLL = 0xFC00;

// Pattern 1 is red and pattern 2 green, on a blue background.
struct vdp_render : VdpTest {
    void SetUp() override {
        VdpTest::SetUp();
        // These put plane A at 0xC000 and plane B, the sprites and the scroll table at the
        // addresses above. Colour 3 is the background.
        set_registers({{1, 0x44}, {2, 0x30}, {4, 0x07}, {5, 0x78}, {7, 3}, {12, 0x81}, {13, 0x3F}});
        write_words(WRITE_CRAM, 2, {0x00E, 0x0E0, 0xE00});
        write_words(WRITE_VRAM, 32, Words(16, 0x1111));
        write_words(WRITE_VRAM, 64, Words(16, 0x2222));
    }

    // The colours of line 0 at these places.
    static Words colors_at(std::initializer_list<int> places) {
        // The line is drawn anew at each call, so the colours include every write made since the
        // last one.
        vdp_render_line();
        Words colors;
        for (const int x : places)
            colors.push_back(screen_line(0)[x]);
        return colors;
    }
};

TEST_F(vdp_render, a_line_shows_the_colours_that_cram_holds_when_it_is_drawn) {
    write_words(WRITE_VRAM, PLANE_B + 31 * 2, {1});
    // Column 31 begins at 248. Scrolled by 11 it appears at 259 to 266 and, as the plane repeats
    // after 256 pixels, at 3 to 10.
    write_words(WRITE_VRAM, HSCROLL + 2, {11});
    EXPECT_EQ(colors_at({2, 3, 10, 11, 259, 319}), (Words{BLUE, RED, RED, BLUE, RED, BLUE}));
    write_words(WRITE_CRAM, 2, {0x0E0});
    // The narrow mode leaves the places from 256 on black, not in the background colour.
    set_registers({{12, 0}});
    EXPECT_EQ(colors_at({3, 255, 256, 319}), (Words{GREEN, BLUE, BLACK, BLACK}));
    set_registers({{1, 0x04}, {7, 2}});
    EXPECT_EQ(colors_at({0, 255}), (Words{GREEN, GREEN}));
}

TEST_F(vdp_render, a_write_between_two_lines_shows_on_the_second) {
    write_words(WRITE_VRAM, PLANE_B, {1});
    EXPECT_EQ(colors_at({0, 4, 304, 100}), (Words{RED, RED, BLUE, BLUE}));
    // One word holds four pixels, so places 0 to 3 of the pattern's first row turn green and place
    // 4 stays red.
    write_words(WRITE_VRAM, 32, {0x2222});
    EXPECT_EQ(colors_at({0, 4, 304, 100}), (Words{GREEN, RED, BLUE, BLUE})) << "a pattern";
    // Column 6 begins at 48 and shows again at 304, 256 pixels further on.
    write_words(WRITE_VRAM, PLANE_B + 6 * 2, {2});
    EXPECT_EQ(colors_at({0, 4, 304, 100}), (Words{GREEN, RED, GREEN, BLUE})) << "a name";
    write_words(WRITE_VRAM, SPRITES, {128, 0, 2, 128 + 100});
    EXPECT_EQ(colors_at({0, 4, 304, 100}), (Words{GREEN, RED, GREEN, GREEN})) << "a sprite";
    write_words(WRITE_CRAM, 4, {0xE00});
    EXPECT_EQ(colors_at({0, 4, 304, 100}), (Words{BLUE, RED, BLUE, BLUE})) << "a colour";
}

TEST_F(vdp_render, a_moved_sprite_table_supplies_only_places_and_patterns_until_vram_is_written) {
    write_words(WRITE_VRAM, SPRITES, {128, 0, 1, 128 + 10});
    write_words(WRITE_VRAM, OTHER_SPRITES, {128 + 50, 0, 2, 128 + 30});
    EXPECT_EQ(colors_at({10, 30}), (Words{RED, BLUE}));
    set_registers({{5, OTHER_SPRITES >> 9}});
    EXPECT_EQ(colors_at({10, 30}), (Words{BLUE, GREEN}));
    write_words(WRITE_VRAM, 0x8000, {0});
    EXPECT_EQ(colors_at({10, 30}), (Words{BLUE, BLUE}));
}

TEST_F(vdp_render, a_sprite_over_the_edge_does_not_collide_with_its_earlier_self) {
    // The sprites cover -4 to 3 and 316 to 323. What they leave beyond the edges must be forgotten
    // before the second drawing, or each would hit its own pixels.
    write_words(WRITE_VRAM, SPRITES, {128, 1, 1, 128 - 4, 128, 0, 2, 128 + 316});
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(colors_at({0, 319}), (Words{RED, GREEN}));
    EXPECT_EQ(vdp_read_status() & SPRITE_EVENTS, 0);
}

} // namespace
