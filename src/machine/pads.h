// The two controller ports and what can be plugged into them: three- and six-button pads, and four-pad
// adapters. The keyboard, a movie or netplay fills the pads' records between frames.
#pragma once

#include <array>
#include <cstdint>

constexpr int PAD_TYPE_SIX_BUTTON = 0x01;
constexpr int PAD_TYPE_TEAM_PLAYER = 0x10; // In a port's first pad: the port has a four-pad adapter.

// A button is as the port shows it.
constexpr int PAD_PRESSED = 0;
constexpr int PAD_RELEASED = 1;

struct PadRecord {
    int type = 0;
    int up = PAD_RELEASED, down = PAD_RELEASED, left = PAD_RELEASED, right = PAD_RELEASED;
    int start = PAD_RELEASED, mode = PAD_RELEASED;
    int a = PAD_RELEASED, b = PAD_RELEASED, c = PAD_RELEASED;
    int x = PAD_RELEASED, y = PAD_RELEASED, z = PAD_RELEASED;
};

enum PadIndex : int { PAD_1, PAD_2, PAD_1B, PAD_1C, PAD_1D, PAD_2B, PAD_2C, PAD_2D, PAD_COUNT };

// A change of type takes effect at once, also behind an adapter.
extern std::array<PadRecord, PAD_COUNT> pad_records;

struct PadPort {
    uint8_t data = 0;  // As last written.
    uint16_t ctrl = 0; // Reads back, and does nothing else.

    // Rising edges of the two select lines, by which a pad or an adapter steps through its answers.
    uint8_t th_count = 0;
    uint8_t tr_count = 0;

    // An adapter answers its identification, whatever the level of TR, until TR first turns with TH low.
    bool tr_turned = false;

    uint8_t idle_lines = 0; // Since the last write.
};

extern PadPort pad_port1;
extern PadPort pad_port2;

uint8_t pad_port1_read();
uint8_t pad_port2_read();
void pad_port1_write(uint8_t data);
void pad_port2_write(uint8_t data);

// Takes both ports back to their first answer.
void pad_restart_sequences();

// Once per line: a port that has been left alone for long enough starts over.
void pad_idle_tick();
