// A checksum, a sieve, a sort, signed division and a sound driver's channel loop: between them the loads,
// arithmetic, shifts, indexing, calls and block moves of which real Z80 programs consist.
#include "workload.h"

#include <string.h>

// Runs five calculations over static buffers and stores one 32-bit result for each. They are
// chained: the checksum reads the flags that the sieve leaves, the quotients use the sorted
// samples, and the sort and the mixer draw from one random sequence. Changing their order changes
// the results.
enum { SAMPLE_COUNT = 96, SIEVE_SIZE = 600, CHANNEL_COUNT = 6 };

typedef struct {
    uint8_t flags, timer, volume;
    uint16_t phase;
} Channel;

static uint16_t seed;
static int16_t samples[SAMPLE_COUNT];
static uint8_t bytes[SIEVE_SIZE];
static Channel channels[CHANNEL_COUNT];

static uint16_t next_random(void) {
    // Only the low 16 bits are kept, so the width of int makes no difference. Seed 1 gives 39022.
    seed = (uint16_t)(seed * 25173u + 13849u);
    return seed;
}

// The usual reflected CRC-32, lowest bit first. An empty input gives 0.
static uint32_t checksum(const uint8_t* data, uint16_t size) {
    uint32_t crc = 0xFFFFFFFF;
    while (size--) {
        crc ^= *data++;
        for (uint8_t bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? crc >> 1 ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

static uint32_t sum_of_primes(void) {
    uint32_t sum = 0;
    memset(bytes, 1, SIEVE_SIZE);
    for (uint16_t number = 2; number < SIEVE_SIZE; ++number) {
        if (!bytes[number]) continue;
        sum += number;
        // Starting at twice the number keeps within 16 bits, at most 1198; the square would
        // overflow from 256 on.
        for (uint16_t multiple = number * 2; multiple < SIEVE_SIZE; multiple += number)
            bytes[multiple] = 0;
    }
    return sum;
}

static uint32_t hash_of_sorted_samples(void) {
    uint32_t hash = 0;
    for (uint8_t count = 0; count < SAMPLE_COUNT; ++count) {
        const int16_t sample = (int16_t)next_random();
        uint8_t place = count;
        for (; place > 0 && samples[place - 1] > sample; --place)
            samples[place] = samples[place - 1];
        samples[place] = sample;
    }
    // The cast stops a negative sample from extending its sign into the hash's upper half.
    for (uint8_t i = 0; i < SAMPLE_COUNT; ++i)
        hash = hash * 31 + (uint16_t)samples[i];
    return hash;
}

static uint32_t sum_of_quotients(void) {
    int32_t sum = 0;
    // The product is at most 1,638,400,000 in size, which fits 32 signed bits.
    for (uint8_t i = 0; i < SAMPLE_COUNT; i += 8)
        sum += (int32_t)samples[i] * 50000 / (i + 3) + samples[i] % 7 + (samples[i] >> 3);
    return (uint32_t)sum;
}

static uint32_t mix_channels(void) {
    uint16_t mix = 0;
    memset(channels, 0, sizeof channels);
    for (uint8_t tick = 0; tick < 200; ++tick) {
        for (Channel* channel = channels; channel != channels + CHANNEL_COUNT; ++channel) {
            // A timer loaded with n runs out n + 1 ticks later. All start at zero, so every
            // channel loads on the first tick.
            if (channel->timer-- == 0) {
                channel->timer = next_random() >> 12;
                channel->volume = next_random() >> 8;
                channel->flags ^= 0x04;
            }
            channel->phase += channel->volume;
            if (channel->flags & 0x04) mix += channel->phase >> 4;
        }
    }
    return mix;
}

void workload_run(uint32_t* results) {
    seed = 1;
    results[0] = sum_of_primes();
    memcpy(bytes + 200, bytes + 400, 100);
    // Covers flags 150 to 199 and the first 50 copied ones, originally 400 to 449.
    results[1] = checksum(bytes + 150, 100);
    results[2] = hash_of_sorted_samples();
    results[3] = sum_of_quotients();
    results[4] = mix_channels();
}
