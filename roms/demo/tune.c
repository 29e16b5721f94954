// The demo's tune: sixteen bars in D major, round and round.
#include "tune.h"

// clang-format off
const struct Note MELODY[] = {
    {F_SHARP, 5, 6}, {E, 5, 2}, {D, 5, 4}, {A, 5, 4},
    {E, 5, 6}, {C_SHARP, 5, 2}, {A, 4, 4}, {E, 5, 4},
    {D, 5, 6}, {C_SHARP, 5, 2}, {B, 4, 4}, {F_SHARP, 5, 4},
    {G, 5, 6}, {F_SHARP, 5, 2}, {E, 5, 4}, {D, 5, 2}, {E, 5, 2},
    {F_SHARP, 5, 6}, {E, 5, 2}, {D, 5, 4}, {A, 5, 4},
    {C_SHARP, 6, 6}, {B, 5, 2}, {A, 5, 4}, {E, 5, 4},
    {G, 5, 4}, {B, 5, 4}, {A, 5, 3}, {G, 5, 3}, {F_SHARP, 5, 2},
    {E, 5, 12}, {REST, 0, 4},

    {B, 5, 3}, {A, 5, 3}, {F_SHARP, 5, 2}, {B, 5, 4}, {D, 6, 4},
    {D, 6, 3}, {B, 5, 3}, {G, 5, 2}, {B, 5, 8},
    {A, 5, 3}, {F_SHARP, 5, 3}, {D, 5, 2}, {F_SHARP, 5, 4}, {A, 5, 4},
    {A, 5, 3}, {E, 5, 3}, {C_SHARP, 5, 2}, {E, 5, 8},
    {G, 5, 6}, {F_SHARP, 5, 2}, {E, 5, 4}, {B, 5, 4},
    {A, 5, 6}, {F_SHARP, 5, 2}, {C_SHARP, 5, 4}, {A, 5, 4},
    {B, 5, 4}, {D, 6, 4}, {B, 5, 4}, {G, 5, 4},
    {A, 5, 8}, {G, 5, 2}, {F_SHARP, 5, 2}, {E, 5, 4},
    {REST, 0, 0},
};

static const char BEAT[] = "K...S..KK.K.S...";
static const char FILL[] = "K...S..KS.SST.TT";

const struct Bar BARS[TUNE_BARS] = {
    {D, MAJOR, BEAT}, {A, MAJOR, BEAT},       {B, MINOR, BEAT}, {G, MAJOR, BEAT},
    {D, MAJOR, BEAT}, {A, MAJOR, BEAT},       {G, MAJOR, BEAT}, {A, MAJOR, FILL},
    {B, MINOR, BEAT}, {G, MAJOR, BEAT},       {D, MAJOR, BEAT}, {A, MAJOR, BEAT},
    {E, MINOR, BEAT}, {F_SHARP, MINOR, BEAT}, {G, MAJOR, BEAT}, {A, MAJOR, FILL},
};

const char BASS_LINE[]    = "1-.18.11-.1.5-8.";
const char ARPEGGIO[]     = "1358531358535853";
const char PIANO_RHYTHM[] = "x--x--x---x-x---";
const char HI_HAT[]       = "x.x.x.x.x.x.x.xx";

// Each row: detune and multiple, total level, attack, decay, sustain rate, sustain level and release.
// The rows are operators 1, 3, 2 and 4.

// A chain of four, whose brightness fades faster than its level, like a plucked string's.
const struct Voice BASS_VOICE = {4 << 3 | 0, {
    {0x03, 44, 31, 14, 6, 0x48},
    {0x01, 27, 31,  9, 4, 0x28},
    {0x01, 38, 31, 10, 4, 0x38},
    {0x01, 11, 31,  6, 4, 0x19},
}};

// Two pairs, slightly out of tune with each other: something between a flute and a soft horn.
const struct Voice LEAD_VOICE = {5 << 3 | 4, {
    {0x01, 33, 20, 6, 0, 0x16},
    {0x02, 44, 24, 8, 0, 0x26},
    {0x21, 16, 21, 5, 1, 0x17},
    {0x61, 22, 22, 5, 1, 0x17},
}};

const struct Voice ECHO_VOICE = {3 << 3 | 4, {
    {0x01, 38, 18, 6, 0, 0x16},
    {0x02, 48, 20, 8, 0, 0x26},
    {0x31, 31, 18, 5, 1, 0x16},
    {0x71, 36, 18, 5, 1, 0x16},
}};

// An electric piano: one pair is the body of the note, and the other the short ring of its tine.
const struct Voice PIANO_VOICE = {2 << 3 | 4, {
    {0x11, 35, 31,  7, 3, 0x36},
    {0x07, 48, 31, 15, 8, 0x76},
    {0x11, 22, 28,  8, 4, 0x36},
    {0x51, 27, 28, 10, 5, 0x46},
}};
// clang-format on
