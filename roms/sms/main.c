// The demo of the Master System and the Game Gear: a landscape whose rows scroll at their own speeds, a ring
// of sprites that the pad moves, and a tune. The processor never halts.
#include "demo.h"

#define BALLS 32
#define RING_WIDTH (GAME_GEAR ? 64 : 104)

// Shared with the interrupt handlers. The last line interrupt reads one row more than is shown.
volatile uint8_t frame_count, paused;
uint8_t row_scroll[ROWS + 1];

static const uint16_t REGISTERS[] = {
    0x036, // Tile mode, line interrupts, and the left column hidden.
    0x180, // The display is off for now.
    0x2FF, // The name table.
    0x5FF, // The sprite table.
    0x6FB, // The sprites use the first 256 tiles.
    0x700, // The backdrop.
    0x900, // No vertical scrolling.
    0xA07, // A line interrupt every eight lines.
};
#define DISPLAY_AND_FRAME_INTERRUPT_ON 0x1E0

// In quarters of a pixel per frame.
static const uint8_t ROW_SPEEDS[ROWS] = {1, 1, 1, 1, 0, 0, 0, 0, 0,  1,  1,  2,
                                         2, 2, 2, 3, 4, 5, 7, 8, 10, 12, 14, 16};

static const uint8_t QUARTER_SINE[17] = {0,  12,  25,  37,  49,  60,  71,  81, 90,
                                         98, 106, 112, 117, 122, 125, 126, 127};

static int8_t ring_x[256], ring_y[256];
static uint16_t row_positions[ROWS];
static uint8_t ball_y[BALLS], ball_x_and_tile[2 * BALLS];
static uint8_t centre_x, centre_y, turn;

void vdp_command(uint16_t command) {
    vdp_control = command;
    vdp_control = command >> 8;
}

static void vdp_copy(uint16_t address, const uint8_t* bytes, uint8_t count) {
    vdp_command(VDP_WRITE_VRAM + address);
    do
        vdp_data = *bytes++;
    while (--count);
}

static void build_ring(void) {
    for (uint8_t angle = 0; angle < 64; ++angle) {
        const uint8_t* const known = &QUARTER_SINE[angle / 4];
        const uint8_t sine = known[0] + (uint8_t)(known[1] - known[0]) * (angle % 4) / 4;
        const int8_t x = (uint16_t)(sine * RING_WIDTH) >> 7, y = sine / 4;
        ring_x[angle] = ring_x[127 - angle] = x;
        ring_x[128 + angle] = ring_x[255 - angle] = -x;
        ring_y[63 - angle] = ring_y[192 + angle] = y;
        ring_y[64 + angle] = ring_y[191 - angle] = -y;
    }
}

static void scroll_rows(void) {
    for (uint8_t row = 0; row < ROWS; ++row) {
        row_positions[row] -= ROW_SPEEDS[row];
        row_scroll[row] = row_positions[row] >> 2;
    }
}

static void move_balls(void) {
    const uint8_t pressed = ~pad_port;
    if (pressed & PAD_LEFT) --centre_x;
    if (pressed & PAD_RIGHT) ++centre_x;
    if (pressed & PAD_UP && centre_y > 32) --centre_y;
    if (pressed & PAD_DOWN && centre_y < 160) ++centre_y;

    uint8_t angle = ++turn;
    const uint8_t tilt = ring_y[turn];
    for (uint8_t ball = 0; ball < BALLS; ++ball, angle += 256 / BALLS) {
        ball_y[ball] = centre_y + ring_y[(uint8_t)(angle + tilt)];
        ball_x_and_tile[2 * ball] = centre_x + ring_x[angle];
        ball_x_and_tile[2 * ball + 1] = TILE_BALL + ball % BALL_COLORS;
    }
}

static void show_balls(void) {
    vdp_copy(SPRITE_TABLE, ball_y, sizeof ball_y);
    vdp_data = 0xD0; // Ends the list.
    vdp_copy(SPRITE_TABLE + 128, ball_x_and_tile, sizeof ball_x_and_tile);
}

void main(void) {
    (void)vdp_control; // Ends a command that a reset has cut short.
    for (uint8_t i = 0; i < sizeof REGISTERS / sizeof *REGISTERS; ++i)
        vdp_command(VDP_WRITE_REGISTER + REGISTERS[i]);
    scene_draw();
    build_ring();
    tune_start();
    paused = 0;
    centre_x = 124;
    centre_y = 104;
    move_balls();
    show_balls();
    vdp_command(VDP_WRITE_REGISTER + DISPLAY_AND_FRAME_INTERRUPT_ON);
    __asm__("ei");

    for (;;) {
        const uint8_t frame = frame_count;
        while (frame == frame_count) {
        }
        // The video chip's port is free until the next line interrupt.
        show_balls();
        if (!paused) {
            scroll_rows();
            move_balls();
        }
        tune_play_frame();
    }
}
