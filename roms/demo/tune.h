// The score of the demo's tune, and the voices that play it. A step is a sixteenth note.
#pragma once

#include <stdint.h>

enum { STEPS_PER_BAR = 16, TUNE_BARS = 16 };

enum { C, C_SHARP, D, D_SHARP, E, F, F_SHARP, G, G_SHARP, A, A_SHARP, B, OCTAVE, REST = OCTAVE };

// A chord's kind is its third, in semitones.
enum { MINOR = 3, MAJOR = 4, FIFTH = 7 };

struct Note {
    uint8_t name;
    uint8_t octave;
    uint8_t steps; // 0 ends the melody.
};

struct Bar {
    uint8_t root;
    uint8_t third;
    const char* drums; // For each step: K for the kick, S for the snare, T for the tom.
};

// The values of the YM2612's registers 0x30 to 0x80 for each operator, in the registers' order.
struct Voice {
    uint8_t feedback_algorithm;
    uint8_t operators[4][6];
};

extern const struct Note MELODY[];
extern const struct Bar BARS[TUNE_BARS];

// What the accompaniment does in each step of every bar. A digit picks the chord's root (1), third (3),
// fifth (5) or octave (8), an x plays, a dot lets go and a dash holds on.
extern const char BASS_LINE[];
extern const char ARPEGGIO[];
extern const char PIANO_RHYTHM[];
extern const char HI_HAT[];

extern const struct Voice BASS_VOICE;
extern const struct Voice LEAD_VOICE;
extern const struct Voice ECHO_VOICE;
extern const struct Voice PIANO_VOICE;
