// The video chip of the Master System and the Game Gear, in its tile mode. It keeps its memories and its
// display colours at the start of the Genesis chip's `vdp_vram`, `vdp_cram` and `vdp_palette`.
#pragma once

#include <array>
#include <cstdint>

constexpr unsigned SMSVDP_VRAM_SIZE = 0x4000;
constexpr unsigned SMSVDP_CRAM_SIZE = 64; // The Master System uses half of it.
constexpr unsigned SMSVDP_TILE_SIZE = 32;
constexpr int SMSVDP_COLORS = 32;
constexpr int SMSVDP_VISIBLE_LINES = 192;
constexpr int SMSVDP_LINES_PER_FRAME = 262;

enum SmsVdpRegister {
    SMSVDP_REG_MODE1 = 0,
    SMSVDP_REG_MODE2 = 1,
    SMSVDP_REG_NAME_TABLE = 2,
    SMSVDP_REG_SPRITE_TABLE = 5,
    SMSVDP_REG_SPRITE_TILES = 6,
    SMSVDP_REG_BACKDROP = 7,
    SMSVDP_REG_SCROLL_X = 8,
    SMSVDP_REG_SCROLL_Y = 9,
    SMSVDP_REG_LINE_COUNTER = 10,
};

constexpr uint8_t SMSVDP_MODE1_LOCK_RIGHT = 0x80; // The last eight columns do not scroll vertically.
constexpr uint8_t SMSVDP_MODE1_LOCK_TOP = 0x40;   // The first two rows do not scroll sideways.
constexpr uint8_t SMSVDP_MODE1_HIDE_LEFT = 0x20;
constexpr uint8_t SMSVDP_MODE1_LINE_INTERRUPT = 0x10;
constexpr uint8_t SMSVDP_MODE1_SHIFT_SPRITES = 0x08;
constexpr uint8_t SMSVDP_MODE2_DISPLAY = 0x40;
constexpr uint8_t SMSVDP_MODE2_FRAME_INTERRUPT = 0x20;
constexpr uint8_t SMSVDP_MODE2_TALL_SPRITES = 0x02;
constexpr uint8_t SMSVDP_MODE2_ZOOM_SPRITES = 0x01;

constexpr uint8_t SMSVDP_STATUS_FRAME = 0x80;
constexpr uint8_t SMSVDP_STATUS_LINE = 0x40;
constexpr uint8_t SMSVDP_STATUS_COLLISION = 0x20;

struct SmsVdpState {
    std::array<uint8_t, 16> registers{};
    uint8_t status = 0;
    uint8_t latch = 0;    // The first byte of a command.
    bool waiting = false; // For the second.
    uint8_t read_buffer = 0;
    uint8_t code = 0;
    uint16_t address = 0; // Wraps with the video RAM when it is used.
    int32_t line = 0;     // Set by the frame loop.
    int32_t line_counter = 0;
    bool sprite_limit = true;

    int name_table() const { return (registers[SMSVDP_REG_NAME_TABLE] & 0x0E) << 10; }
    int sprite_table() const { return (registers[SMSVDP_REG_SPRITE_TABLE] & 0x7E) << 7; }
};

extern SmsVdpState smsvdp;
extern bool sms_is_game_gear;

// Zeroes the registers, the memories and the screen buffer.
void smsvdp_clear();

// Works out the tiles and the colours again, after the memories have been written from outside.
void smsvdp_refresh();

// Converts all the colours into the display's format.
void smsvdp_update_colors();

void smsvdp_write_control(uint8_t value);
void smsvdp_write_data(uint8_t value);
uint8_t smsvdp_read_status();
uint8_t smsvdp_read_data();
uint8_t smsvdp_read_vcounter();
uint8_t smsvdp_read_hcounter();

// Before each line: steps the line counter and raises the Z80's interrupt.
void smsvdp_line_interrupt();

// Clears the screen buffer around the console's picture, where no line would ever cover an old message,
// a state's preview or the debugger's text.
void smsvdp_blacken_border();

// Draws a line into the screen buffer, if the console shows it.
void smsvdp_render_line(int line);
