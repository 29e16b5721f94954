// The controller ports, read by a cartridge in the sequences that games use.
#include "probe.h"

#include "machine/pads.h"
#include "support/console.h"

#include <gtest/gtest.h>

namespace {

// The ports' data bytes. In them bit 6 is TH, bit 5 TR and bit 4 TL.
constexpr uint32_t PORT1 = 0xA10003;
constexpr uint32_t PORT2 = 0xA10005;

using Script = std::vector<ProbeStep>;

// Joins scripts so that they play as one, with no frames passing between them as there would be
// between two calls of probe().
Script operator+(Script first, const Script& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Turns TH over before each answer, beginning with TH low.
Script th_pulses(uint32_t port, std::initializer_list<uint8_t> answers) {
    Script script;
    // Begins high because the line is turned over before it is written: the first write is 0x00,
    // the second 0x40.
    uint8_t lines = 0x40;
    for (const uint8_t answer : answers)
        script = script + Script{write_byte(port, lines ^= 0x40), expect_byte(port, answer)};
    return script;
}

// The team player's greeting, and then one nibble for each turn of TR.
Script team_player(uint32_t port, std::initializer_list<uint8_t> nibbles) {
    // With TH and TR high the team player answers 0x73, and with TH taken low 0x3F. TR stays high
    // here, so the nibbles have not begun yet.
    Script script = {write_byte(port, 0x60), wait_lines(30), expect_byte(port, 0x73), write_byte(port, 0x20),
                     expect_byte(port, 0x3F)};
    uint8_t lines = 0x20;
    for (const uint8_t nibble : nibbles) {
        lines ^= 0x20;
        // TL follows TR as the acknowledgement, so both bits read as TR was written. The nibbles
        // 0, 1 are therefore expected as 0x00 after writing 0x00 and as 0x31 after writing 0x20.
        script = script + Script{write_byte(port, lines), expect_byte(port, nibble | (lines ? 0x30 : 0))};
    }
    return script;
}

class pads : public testing::Test {
    void SetUp() override { start_game_image(probe_cartridge()); }
};

TEST_F(pads, each_button_has_its_bit) {
    // The answers with TH low, with TH high and at the third pulse, as far as they are not all released.
    const struct {
        int PadRecord::*button;
        uint8_t low, high, extra;
    } cases[] = {
        {&PadRecord::up, 0x01, 0x01, 0}, {&PadRecord::down, 0x02, 0x02, 0}, {&PadRecord::left, 0, 0x04, 0},
        {&PadRecord::right, 0, 0x08, 0}, {&PadRecord::a, 0x10, 0, 0},       {&PadRecord::start, 0x20, 0, 0},
        {&PadRecord::b, 0, 0x10, 0x10},  {&PadRecord::c, 0, 0x20, 0x20},    {&PadRecord::z, 0, 0, 0x01},
        {&PadRecord::y, 0, 0, 0x02},     {&PadRecord::x, 0, 0, 0x04},       {&PadRecord::mode, 0, 0, 0x08},
    };
    for (const auto& c : cases) {
        // Assigns the whole record, which also releases the button of the case before.
        pad_records[PAD_2] = {.type = PAD_TYPE_SIX_BUTTON};
        pad_records[PAD_2].*c.button = PAD_PRESSED;
        // A pressed button reads as 0. With all released, TH low gives 0x33, where the zeros of
        // bits 2 and 3 mark a pad, and TH high gives 0x7F. A pressed A thus turns 0x33 into 0x23.
        const uint8_t low = 0x33 ^ c.low, high = 0x7F ^ c.high, extra = 0x7F ^ c.extra;
        // The third time TH is low, the four direction bits are all 0, which tells a six-button
        // pad. The fourth time they are all 1. A and Start keep their bits in both, and the ninth
        // answer shows that the count has started over.
        const uint8_t identity = low & 0x30, last = low | 0x0F;
        probe(th_pulses(PORT2, {low, high, low, high, identity, extra, last, high, low}));
    }
}

TEST_F(pads, three_buttons_never_count) {
    // No type is set, so Z has no effect: a six-button pad would give 0x20 and 0x7E at the third
    // pulse instead of 0x23 and 0x77.
    pad_records[PAD_1].right = pad_records[PAD_1].a = pad_records[PAD_1].z = PAD_PRESSED;
    probe(th_pulses(PORT1, {0x23, 0x77, 0x23, 0x77, 0x23, 0x77, 0x23, 0x77}));
}

TEST_F(pads, six_buttons_start_over_after_a_pause_or_a_bus_request) {
    pad_records[PAD_1].type = PAD_TYPE_SIX_BUTTON;
    const Script two_pulses = th_pulses(PORT1, {0x33, 0x7F, 0x33, 0x7F});
    // After 24 lines the pad still counts and the next low is its third, 0x30. After 28 lines it
    // has forgotten the pulses and gives the plain 0x33.
    probe(two_pulses + Script{wait_lines(24)} + th_pulses(PORT1, {0x30}));
    probe(two_pulses + Script{wait_lines(28)} + th_pulses(PORT1, {0x33}));
    // The bus request starts the count over without any pause.
    probe(two_pulses + Script{write_word(0xA11100, 0x100)} + th_pulses(PORT1, {0x33}));
}

TEST_F(pads, a_team_player_sends_types_and_then_buttons) {
    pad_records[PAD_1] = {.type = PAD_TYPE_TEAM_PLAYER, .up = PAD_PRESSED};
    pad_records[PAD_1B] = {.type = PAD_TYPE_SIX_BUTTON, .b = PAD_PRESSED, .x = PAD_PRESSED};
    pad_records[PAD_1C] = {.right = PAD_PRESSED, .a = PAD_PRESSED};
    pad_records[PAD_1D] = {.down = PAD_PRESSED, .start = PAD_PRESSED};
    // Two zeros, the types of the four pads (1 for six buttons), and then each pad's nibbles:
    // directions, then Start, A, C, B from bit 3 down, and for six buttons also Mode, X, Y, Z. Pad
    // 1B gives 0xF, 0xE for B and 0xB for X. What is read past the last pad is 0xF.
    probe(team_player(PORT1, {0, 0, 0, 1, 0, 0, 0xE, 0xF, 0xF, 0xE, 0xB, 0x7, 0xB, 0xD, 0x7, 0xF, 0xF}));

    // The port's own pad can have six buttons too, so its type is a flag beside that of the team
    // player.
    pad_records[PAD_2] = {.type = PAD_TYPE_TEAM_PLAYER | PAD_TYPE_SIX_BUTTON, .mode = PAD_PRESSED};
    pad_records[PAD_2D] = {.type = PAD_TYPE_SIX_BUTTON, .c = PAD_PRESSED, .z = PAD_PRESSED};
    probe(team_player(PORT2, {0, 0, 1, 0, 0, 1, 0xF, 0xF, 0x7, 0xF, 0xF, 0xF, 0xF, 0xF, 0xD, 0xE, 0xF}));
}

// A pad library may hold TR at either level while it reads the identification: 0x73 and then 0x3F, ID 7.
// The first turn of TR with TH low starts the sequence.
TEST_F(pads, a_team_player_identifies_itself_whatever_the_level_of_tr) {
    pad_records[PAD_1].type = pad_records[PAD_2].type = PAD_TYPE_TEAM_PLAYER;
    for (const uint32_t port : {PORT1, PORT2}) {
        for (const uint8_t before : {0x00, 0x20, 0x60}) {
            SCOPED_TRACE(before);
            // The first answer with TH low is 0x3F even though TR is low as well. Only the turn of
            // TR to high brings the first nibble, a 0 with TR and TL set: 0x30.
            probe({write_byte(port, before), wait_lines(30), write_byte(port, 0x40), expect_byte(port, 0x73),
                   write_byte(port, 0x00), expect_byte(port, 0x3F), write_byte(port, 0x20),
                   expect_byte(port, 0x30)});
        }
    }
}

TEST_F(pads, port_2_selects_among_the_pads_of_port_1) {
    pad_records[PAD_1] = {.type = PAD_TYPE_TEAM_PLAYER, .up = PAD_PRESSED};
    pad_records[PAD_1B].down = pad_records[PAD_1C].left = pad_records[PAD_1D].a = PAD_PRESSED;
    // Writing 0x7C to port 2 makes port 1 answer 0x70, the mark of this protocol. After that bits
    // 4 and 5 pick the pad: 0x0C, 0x1C, 0x2C and 0x3C are pads 1 to 1D, each read like a
    // three-button pad.
    probe(Script{write_byte(PORT2, 0x7C), expect_byte(PORT1, 0x70)} + Script{write_byte(PORT2, 0x0C)} +
          th_pulses(PORT1, {0x32, 0x7E}) + Script{write_byte(PORT2, 0x1C)} + th_pulses(PORT1, {0x31, 0x7D}) +
          Script{write_byte(PORT2, 0x2C)} + th_pulses(PORT1, {0x33, 0x7B}) + Script{write_byte(PORT2, 0x3C)} +
          th_pulses(PORT1, {0x23, 0x7F}));
}

TEST_F(pads, a_game_does_not_find_the_protocol_that_the_one_before_has_chosen) {
    pad_records[PAD_1].type = PAD_TYPE_TEAM_PLAYER;
    start_game_image(idle_cartridge());
    pad_port2_write(0x4C);
    // Without this the last check would prove nothing, as the protocol might never have been
    // chosen.
    ASSERT_EQ(pad_port1_read(), 0x70);

    start_game_image(idle_cartridge());
    // The team player's answer with TH low, the same that follows its greeting in team_player().
    EXPECT_EQ(pad_port1_read(), 0x3F);
}

} // namespace
