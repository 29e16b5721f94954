// Bells on the PCM chip, which run up and down the audio tracks' chords. Each note takes the next of the
// eight channels and dies away there.
#include "cd/demo/demo.h"

enum { ENVELOPE, PAN, STEP_LOW, STEP_HIGH, LOOP_LOW, LOOP_HIGH, START, CONTROL, CHANNELS_OFF };
enum { CHANNEL_COUNT = 8, ON_AND_SELECT = 0xC0, LOUDNESS = 100 };

// Sectors from the drive's position to what is heard of it.
enum { AUDIO_DELAY = 4 };

// The steps of the octave from 440 Hz: the frequency times BELL_PERIOD times 2048, over the chip's rate.
static const uint16_t STEPS[12] = {3542, 3753, 3976, 4212, 4463, 4728, 5009, 5307, 5623, 5957, 6311, 6687};

// For each step, a note of the chord; those from the fourth on are an octave up.
static const uint8_t FIGURE[STEPS_PER_CHORD] = {0, 1, 2, 3, 4, 3, 2, 1};
static const uint8_t PANS[CHANNEL_COUNT] = {0x5F, 0xF5, 0x8E, 0xE8, 0xCC, 0xF5, 0x5F, 0xCC};

static uint8_t envelopes[CHANNEL_COUNT];

void bells_start(void) {
    for (int channel = 0; channel < CHANNEL_COUNT; channel++) {
        PCM_REGISTER(CONTROL) = ON_AND_SELECT | channel;
        PCM_REGISTER(PAN) = PANS[channel];
        PCM_REGISTER(LOOP_LOW) = 0;
        PCM_REGISTER(LOOP_HIGH) = 0;
        PCM_REGISTER(START) = 0;
    }
    PCM_REGISTER(CHANNELS_OFF) = 0;
}

static void strike(uint16_t step) {
    const uint8_t channel = step % CHANNEL_COUNT, note = FIGURE[step % STEPS_PER_CHORD];
    const uint16_t pitch = STEPS[CHORDS[step / STEPS_PER_CHORD % CHORD_COUNT][note % CHORD_NOTES]]
                           << note / CHORD_NOTES;
    PCM_REGISTER(CONTROL) = ON_AND_SELECT | channel;
    PCM_REGISTER(STEP_LOW) = pitch;
    PCM_REGISTER(STEP_HIGH) = pitch >> 8;
    envelopes[channel] = LOUDNESS;
}

void bells_play(int32_t sectors) {
    static uint16_t next_step;
    const uint16_t step = (sectors - AUDIO_DELAY) / SECTORS_PER_STEP;
    if (sectors >= AUDIO_DELAY && step + 1 != next_step) {
        strike(step);
        next_step = step + 1;
    }

    for (int channel = 0; channel < CHANNEL_COUNT; channel++) {
        PCM_REGISTER(CONTROL) = ON_AND_SELECT | channel;
        PCM_REGISTER(ENVELOPE) = envelopes[channel];
        envelopes[channel] = envelopes[channel] * 15 / 16;
    }
}
