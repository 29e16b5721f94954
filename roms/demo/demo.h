// The demo: a ship flies over a glowing grid at sunset, under a title with a ring of orbs. Each part moves
// on in memory while a frame is drawn, and shows the result in the blanking that follows.
#pragma once

#include "artwork.h"
#include "hardware.h"

// The patterns take up VRAM from its start.
enum {
    PLANE_A_TABLE = 0xC000,
    WINDOW_TABLE = 0xD000,
    PLANE_B_TABLE = 0xE000,
    SPRITE_TABLE = 0xF000,
    HSCROLL_TABLE = 0xF400,
};

struct Flight {
    uint16_t time; // In frames.
    uint16_t speed;
    uint32_t distance;
    uint8_t buttons;
};

enum { CRUISING_SPEED = 48, TOP_SPEED = 160 };

// Random numbers, which the main loop keeps shuffling for as long as it has nothing else to do.
extern uint8_t dice[256];

// A full turn is 65,536 for the first of these and 256 for the second.
static inline int16_t fine_sine(uint16_t angle) {
    return art_sines[angle / (0x10000 / SINE_STEPS)];
}

static inline int16_t sine(uint8_t angle) {
    return art_sines[angle * (SINE_STEPS / 0x100)];
}

// Multiplies by a fraction of 256. Left to itself, the compiler may call a slow routine for long words.
static inline int16_t scale(int16_t value, int16_t fraction) {
    int32_t product;
    __asm__("muls.w %2,%0" : "=d"(product) : "0"(value), "dmi"(fraction) : "cc");
    return product >> 8;
}

void scene_start(void);
void scene_move(const struct Flight* flight);
void scene_show(const struct Flight* flight);

void sprites_start(void);
void sprites_move(const struct Flight* flight);
void sprites_show(void);

void sound_start(void);
void sound_update(void); // Once in every frame.
