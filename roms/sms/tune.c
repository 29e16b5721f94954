// The demo's tune: four chords in A minor. The PSG plays an arpeggio with its echo, a bass and a hi-hat, and
// on the Master System all nine FM channels hold the chord on three instruments.
#include "demo.h"

#define FRAMES_PER_STEP 8
#define STEPS_PER_CHORD 16

// Notes are semitones above the A at 110 Hz.
static const uint8_t CHORDS[4][3] = {{12, 15, 19}, {8, 12, 15}, {10, 15, 19}, {10, 14, 17}};
static const uint8_t BASS[4] = {0, 8, 3, 10};

// The chord's note in the low digit, and the octave in the high one.
static const uint8_t ARPEGGIO[8] = {0x10, 0x11, 0x12, 0x20, 0x21, 0x20, 0x12, 0x11};

static const uint16_t PSG_PERIODS[12] = {1017, 960, 906, 855, 807, 762, 719, 679, 641, 605, 571, 539};

enum { PSG_LEAD, PSG_ECHO, PSG_BASS, PSG_NOISE };
#define PSG_HISS 0xE4

static uint8_t frame, step, last_note;

static void psg_note(uint8_t channel, uint8_t note) {
    const uint16_t period = PSG_PERIODS[note % 12] >> (note / 12);
    psg_port = 0x80 | channel << 5 | (period & 0x0F);
    psg_port = period >> 4;
}

static void psg_attenuation(uint8_t channel, uint8_t attenuation) {
    psg_port = 0x90 | channel << 5 | (attenuation > 15 ? 15 : attenuation);
}

#if !GAME_GEAR
// In block 2.
static const uint16_t F_NUMBERS[12] = {290, 307, 326, 345, 365, 387, 410, 435, 460, 488, 517, 548};

// The instrument and the attenuation: organ, flute and vibraphone, each an octave above the last.
static const uint8_t FM_VOICES[3] = {0x83, 0x43, 0xC2};

#define FM_F_NUMBER 0x10
#define FM_CONTROL 0x20
#define FM_VOICE 0x30
#define FM_KEY 0x10

static void fm_write(uint8_t reg, uint8_t value) {
    fm_address = reg;
    fm_data = value;
}

// Half the F-number in the next block is the same pitch, and fits the register's nine bits.
static void fm_note(uint8_t channel, const uint8_t* chord) {
    const uint8_t voice = channel / 3, note = chord[channel % 3];
    const uint16_t f_number = F_NUMBERS[note % 12] / 2;
    const uint8_t control = (2 + voice + note / 12) << 1 | f_number >> 8;
    fm_write(FM_CONTROL + channel, control);
    fm_write(FM_VOICE + channel, FM_VOICES[voice]);
    fm_write(FM_F_NUMBER + channel, f_number);
    fm_write(FM_CONTROL + channel, control | FM_KEY);
}
#endif

void tune_start(void) {
    frame = step = last_note = 0;
}

void tune_play_frame(void) {
    const uint8_t bar = step / STEPS_PER_CHORD % 4;
    if (frame == 0) {
        const uint8_t place = ARPEGGIO[step % 8];
        psg_note(PSG_ECHO, last_note);
        last_note = CHORDS[bar][place & 0x0F] + 12 * (place >> 4);
        psg_note(PSG_LEAD, last_note);
        psg_note(PSG_BASS, BASS[bar] + (step & 2 ? 12 : 0));
        psg_port = PSG_HISS;
    }
    psg_attenuation(PSG_LEAD, 4 + frame);
    psg_attenuation(PSG_ECHO, 8 + frame / 2);
    psg_attenuation(PSG_BASS, 4 + frame / 2);
    psg_attenuation(PSG_NOISE, (step % 4 == 2 ? 5 : 9) + 2 * frame);

#if !GAME_GEAR
    // The chord is strummed, one note a frame.
    const uint8_t channel = step % STEPS_PER_CHORD * FRAMES_PER_STEP + frame;
    if (channel < 9) fm_note(channel, CHORDS[bar]);
#endif

    if (++frame == FRAMES_PER_STEP) {
        frame = 0;
        ++step;
    }
}
