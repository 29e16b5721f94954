// Sets the console up, reads the pad and keeps the parts of the demo in step with the frames.
#include "demo.h"

enum { MODE2_DARK = 0x14, MODE2_RUNNING = 0x74 }; // DMA; then also the display and the frame interrupt.

static const uint8_t VDP_SETTINGS[][2] = {
    {VDP_MODE1, 0x14}, // The line interrupt.
    {VDP_MODE2, MODE2_DARK},
    {VDP_MODE3, 0x03}, // Every line has its own scroll.
    {VDP_MODE4, 0x81}, // 40 cells across.
    {VDP_PLANE_A, PLANE_A_TABLE >> 10},
    {VDP_PLANE_B, PLANE_B_TABLE >> 13},
    {VDP_WINDOW, WINDOW_TABLE >> 10},
    {VDP_SPRITE_TABLE, SPRITE_TABLE >> 9},
    {VDP_HSCROLL_TABLE, HSCROLL_TABLE >> 10},
    {VDP_PLANE_SIZE, 0x01}, // 64 by 32 cells.
    {VDP_WINDOW_X, 0},
    {VDP_WINDOW_Y, 0x80 | BAR_TOP / 8},
    {VDP_BACKGROUND, 0},
    {VDP_HINT_COUNTER, 0},
    {VDP_INCREMENT, 2},
};

uint8_t dice[256];

static struct Flight flight;
static volatile uint8_t frame_ready;

static uint8_t read_pad_half(uint8_t select) {
    PAD_DATA = select;
    __asm__ volatile("nop; nop"); // The pad needs a moment to switch.
    return ~PAD_DATA;
}

static uint8_t read_pad(void) {
    const uint8_t directions_b_c = read_pad_half(PAD_SELECT) & 0x3F;
    return directions_b_c | (read_pad_half(0) << 2 & (PAD_A | PAD_START));
}

static void shuffle_dice(void) {
    static uint16_t noise;
    static uint8_t place;
    noise += noise * 4 + 0x3619;
    const uint8_t other = noise >> 8, value = dice[other];
    dice[other] = dice[place];
    dice[place++] = value;
}

static void fly(void) {
    flight.buttons = read_pad();
    if (flight.buttons & PAD_START && flight.time) return; // Held, it stops the time.
    if (flight.buttons & (PAD_A | PAD_B | PAD_C)) {
        if (flight.speed < TOP_SPEED) flight.speed += 4;
    } else if (flight.speed > CRUISING_SPEED) {
        flight.speed -= 2;
    }
    flight.distance += flight.speed;
    flight.time++;
    scene_move(&flight);
    sprites_move(&flight);
}

void on_vertical_blank(void) {
    if (!frame_ready) return;
    vdp_set(VDP_INCREMENT, 2);
    sprites_show();
    scene_show(&flight);
    frame_ready = 0;
}

int main(void) {
    for (unsigned i = 0; i < sizeof VDP_SETTINGS / sizeof *VDP_SETTINGS; i++)
        vdp_set(VDP_SETTINGS[i][0], VDP_SETTINGS[i][1]);
    PAD_CONTROL = PAD_SELECT;
    for (unsigned i = 0; i < sizeof dice; i++)
        dice[i] = i * 151;
    flight.speed = CRUISING_SPEED;
    scene_start();
    sprites_start();
    sound_start();

    // The first frame is in place before the picture is switched on. A register write ends the data port's
    // access, so the line interrupt paints nothing until the next blanking.
    fly();
    sprites_show();
    scene_show(&flight);
    vdp_set(VDP_MODE2, MODE2_RUNNING);
    __asm__ volatile("move.w #0x2000,%%sr" ::: "memory");

    for (;;) {
        sound_update();
        fly();
        __asm__ volatile("" ::: "memory");
        frame_ready = 1;
        while (frame_ready)
            shuffle_dice();
    }
}
