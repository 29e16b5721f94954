// A CRC, a recursive sort, long division and a game's object loop: between them the moves, arithmetic,
// shifts, indexing, jump tables and calls of which real 68000 programs consist.
#include "workload.h"

// Four calculations draw on one stream of pseudo-random numbers, and each boils its work down to a
// 32-bit result. The order of the calls is part of the outcome: each calculation takes up the
// stream where the last one left it, and the divisions also read the array that the sort has
// filled. Seeding the stream at the start of a run makes the results repeatable.
enum { NUMBER_COUNT = 500, ACTOR_COUNT = 40, FRAME_COUNT = 60, FLOOR = 200 << 4 };
enum { WALKING, JUMPING, FALLING, TURNING, RESTING, SHAKING, STATE_COUNT };

typedef struct {
    int16_t x, y, speed_x, speed_y;
    uint8_t state, timer;
} Actor;

static uint32_t noise;
static uint32_t crc_table[256];
static int32_t numbers[NUMBER_COUNT];
static Actor actors[ACTOR_COUNT];

// The state must never be 0, since shifts and exclusive ors would then yield 0 for ever.
static uint32_t next_noise(void) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return noise;
}

static uint32_t crc_of_noise(void) {
    for (uint32_t entry = 0; entry < 256; ++entry) {
        uint32_t remainder = entry;
        for (int step = 0; step < 8; ++step)
            remainder = remainder >> 1 ^ (remainder & 1 ? 0xEDB88320 : 0);
        crc_table[entry] = remainder;
    }
    uint32_t crc = 0xFFFFFFFF;
    for (int i = 0; i < 1000; ++i)
        crc = crc_table[(uint8_t)(crc ^ next_noise())] ^ crc >> 8;
    return ~crc;
}

// The pivot's slot serves as a hole at split: a smaller number drops into it, and the number after
// the hole moves to where the smaller one was. With 5, 8, 3 the 3 goes first, the 8 last, and the
// 5 fills the hole between them. Numbers equal to the pivot stay on its right.
static void quicksort(int32_t* first, int32_t* end) {
    if (end - first < 2) return;
    const int32_t pivot = *first;
    int32_t* split = first;
    for (int32_t* number = first + 1; number != end; ++number) {
        if (*number >= pivot) continue;
        *split++ = *number;
        *number = *split;
    }
    *split = pivot;
    quicksort(first, split);
    quicksort(split + 1, end);
}

// Rotating before adding makes the digest depend on the order of the values: 0xE0000000 and 1 give
// 7 + 1 = 8.
static uint32_t fold(uint32_t digest, uint32_t value) {
    return (digest << 3 | digest >> 29) + value;
}

static uint32_t digest_of_sorted_numbers(void) {
    uint32_t digest = 0;
    for (int i = 0; i < NUMBER_COUNT; ++i)
        numbers[i] = (int32_t)next_noise();
    quicksort(numbers, numbers + NUMBER_COUNT);
    for (int i = 0; i < NUMBER_COUNT; ++i)
        digest = fold(digest, (uint32_t)numbers[i]);
    return digest;
}

// The divisors have every length and both signs.
static uint32_t digest_of_divisions(void) {
    uint32_t digest = 0;
    for (int i = 0; i < 150; ++i) {
        const int32_t dividend = (int32_t)next_noise();
        // The shift, of 0 to 29 bits, keeps the sign, and the lowest bit rules out a divisor of 0.
        const int32_t divisor = (int32_t)next_noise() >> i % 30 | 1;
        digest = fold(digest, (uint32_t)(dividend / divisor));
        digest = fold(digest, (uint32_t)(numbers[3 * i] % divisor));
        digest = fold(digest, (uint32_t)dividend / (uint32_t)divisor);
        digest = fold(digest, (uint32_t)numbers[i] % (uint32_t)divisor * (uint32_t)dividend);
    }
    return digest;
}

static void move_actor(Actor* actor) {
    // A timer of n keeps a state for n + 1 frames, so for 1 to 8. The wrap from 0 to 255 is
    // overwritten at once.
    if (actor->timer-- == 0) {
        const uint16_t choice = (uint16_t)next_noise();
        actor->state = choice % STATE_COUNT;
        actor->timer = choice >> 13;
    }
    switch (actor->state) {
    case WALKING: actor->speed_x += 3; break;
    case JUMPING: actor->speed_y = -40; break;
    case FALLING: actor->speed_y += 9; break;
    case TURNING: actor->speed_x = -actor->speed_x; break;
    // The timer is at most 7 here, so the speed shrinks each frame: 24 with 5 left becomes 15, and
    // 0 left stops the actor.
    case RESTING: actor->speed_x = actor->speed_x * actor->timer / 8; break;
    case SHAKING: actor->x ^= 0x10; break;
    }
    actor->x += actor->speed_x;
    actor->y += actor->speed_y;
    if (actor->y > FLOOR) actor->y = FLOOR;
}

static uint32_t digest_of_actors(void) {
    uint32_t digest = 0;
    __builtin_memset(actors, 0, sizeof actors);
    for (int frame = 0; frame < FRAME_COUNT; ++frame) {
        // Halfway through, the second twenty actors overwrite the first twenty.
        if (frame == FRAME_COUNT / 2) __builtin_memcpy(actors, actors + ACTOR_COUNT / 2, sizeof actors / 2);
        for (Actor* actor = actors; actor != actors + ACTOR_COUNT; ++actor) {
            move_actor(actor);
            digest = fold(digest, (uint32_t)(actor->x - actor->y));
        }
    }
    return digest;
}

void m68k_workload_run(uint32_t* results) {
    noise = 68000;
    results[0] = crc_of_noise();
    results[1] = digest_of_sorted_numbers();
    results[2] = digest_of_divisions();
    results[3] = digest_of_actors();
}
