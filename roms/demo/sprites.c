// The seventy sprites: the ship with its shadow and its trail of sparks, and the ring around the title.
#include "demo.h"

enum { SPARKS = 28, ORBS = 40 };
enum { SHIP, FIRST_SPARK, SHADOW = FIRST_SPARK + SPARKS, FIRST_ORB, SPRITES = FIRST_ORB + ORBS };

// The ship and the sparks move in sixteenths of a pixel.
enum { FINE = 16, SHIP_STEP = 2 * FINE, AUTOPILOT_DELAY = 180 };
enum { SHIP_LEFT = 8 * FINE, SHIP_RIGHT = 280 * FINE, SHIP_TOP = 84 * FINE, SHIP_BOTTOM = 168 * FINE };
enum { SHADOW_Y = 186, RING_Y = 34, RING_RADIUS = 146, RING_OPENING = 20 };

// Where the screen begins in the chip's coordinates.
enum { ORIGIN = 128 };

struct Sprite {
    int16_t y;
    uint8_t size, link;
    uint16_t name;
    int16_t x;
};

struct Spark {
    int16_t x, y, dx, dy;
    uint8_t age;
};

static struct Sprite sprites[SPRITES];
static struct Spark sparks[SPARKS];
static int16_t ship_x, ship_y;
static uint8_t frames_in_hand; // Until the autopilot takes over again.

static inline uint16_t sprite_name(uint16_t pattern, int in_front) {
    return (in_front ? NAME_PRIORITY : 0) | SPRITE_PALETTE << NAME_PALETTE_SHIFT | pattern;
}

static inline void place(struct Sprite* sprite, int16_t x, int16_t y, uint16_t name) {
    sprite->x = ORIGIN + x;
    sprite->y = ORIGIN + y;
    sprite->name = name;
}

static void set_sizes(int first, int count, int columns, int rows) {
    for (int i = first; i < first + count; i++)
        sprites[i].size = (columns - 1) << 2 | (rows - 1);
}

void sprites_start(void) {
    for (int i = 0; i < SPRITES - 1; i++)
        sprites[i].link = i + 1;
    set_sizes(SHIP, 1, 4, 2);
    set_sizes(SHADOW, 1, 4, 1);
    set_sizes(FIRST_ORB, ORBS, 2, 2);
    for (int i = 0; i < SPARKS; i++)
        sparks[i] = (struct Spark){.x = -8 * FINE, .age = i};
    ship_x = SHIP_LEFT;
    ship_y = SHIP_BOTTOM;
}

static int16_t clamp(int16_t value, int16_t low, int16_t high) {
    return value < low ? low : value > high ? high : value;
}

static void move_ship(const struct Flight* flight) {
    const uint8_t buttons = flight->buttons;
    if (buttons & (PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT)) frames_in_hand = AUTOPILOT_DELAY;
    if (frames_in_hand > 0) {
        frames_in_hand--;
        ship_x += (buttons & PAD_RIGHT ? SHIP_STEP : 0) - (buttons & PAD_LEFT ? SHIP_STEP : 0);
        ship_y += (buttons & PAD_DOWN ? SHIP_STEP : 0) - (buttons & PAD_UP ? SHIP_STEP : 0);
    } else {
        ship_x += (170 * FINE + sine(flight->time / 2) * 5 - ship_x) / 32;
        ship_y += (150 * FINE + sine(flight->time * 3 / 2) - ship_y) / 16;
    }
    ship_x = clamp(ship_x, SHIP_LEFT, SHIP_RIGHT);
    ship_y = clamp(ship_y, SHIP_TOP, SHIP_BOTTOM);
    place(&sprites[SHIP], ship_x / FINE, ship_y / FINE, sprite_name(SHIP_PATTERNS, 1));
    place(&sprites[SHADOW], ship_x / FINE, SHADOW_Y, sprite_name(SHADOW_PATTERNS, 1));
}

// A spark lives for as many frames as there are sparks, so one leaves the engine on every frame.
static void move_sparks(const struct Flight* flight) {
    struct Sprite* sprite = &sprites[FIRST_SPARK];
    for (struct Spark* spark = sparks; spark < sparks + SPARKS; spark++) {
        spark->x += spark->dx;
        spark->y += spark->dy;
        if (++spark->age == SPARKS) {
            const uint8_t roll = dice[(uint8_t)flight->time];
            *spark = (struct Spark){ship_x - 5 * FINE, ship_y + 5 * FINE, -flight->speed / 2 - 8 - roll / 16,
                                    roll % 16 / 2 - 4, 0};
        }
        // One that has left the screen waits beside it: further out it would come to mask other sprites.
        const int16_t x = spark->x >> 4;
        place(sprite++, x < -8 ? -8 : x, spark->y >> 4,
              sprite_name(SPARK_PATTERNS + spark->age / (SPARKS / SPARK_AGES), 1));
    }
}

// The near orbs pass before the title and come early in the list; the far ones pass behind it and come last.
static void move_ring(uint16_t time) {
    const int16_t tilt = sine(time / 2) / 18;
    struct Sprite* near = &sprites[FIRST_ORB];
    struct Sprite* far = &sprites[SPRITES - 1];
    uint16_t angle = time * 192;
    for (int i = 0; i < ORBS; i++, angle += 0x10000 / ORBS) {
        const int16_t across = fine_sine(angle), nearness = fine_sine(angle + 0x4000);
        const uint16_t size = (uint16_t)(nearness + 256) * (ORB_SIZES - 1) + 256;
        place(nearness > 0 ? near++ : far--, SCREEN_WIDTH / 2 - 8 + scale(RING_RADIUS, across),
              RING_Y - 8 + scale(RING_OPENING, nearness) - scale(tilt, across),
              sprite_name(ORB_PATTERNS + size / 512 * 4, nearness > 0));
    }
}

void sprites_move(const struct Flight* flight) {
    move_ship(flight);
    move_sparks(flight);
    move_ring(flight->time);
}

void sprites_show(void) {
    vdp_dma(WRITE_VRAM, SPRITE_TABLE, sprites, sizeof sprites);
}
