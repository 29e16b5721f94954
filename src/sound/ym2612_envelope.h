// The envelope of one YM2612 operator: attack, decay, sustain and release, and the repeating and inverted
// shapes of the SSG-EG register.
#pragma once

#include "sound/ym2612_tables.h"

#include <span>

enum Ym2612EnvelopePhase { YM2612_ATTACK, YM2612_DECAY, YM2612_SUSTAIN, YM2612_RELEASE };

struct Ym2612Envelope {
    // What the registers say.
    std::array<int, 4> rates{}; // By phase, on the scale of 0 to 63. At 0 the envelope stands still.
    int key_scale = 0;          // Speeds up every rate for higher notes.
    int32_t sustain_level = YM2612_ENV_DECAY; // A value of the counter.
    int32_t total_level = 0;                  // Added to every level.
    uint8_t ssg_eg = 0;

    // Where the envelope stands.
    Ym2612EnvelopePhase phase = YM2612_RELEASE;
    int32_t counter = YM2612_ENV_END;
    int32_t phase_end = YM2612_ENV_END;
    bool attack_from_level = false; // The next attack begins at the current level; else at silence.

    // Each takes its register's four bits.
    void set_sustain_level(unsigned value);
    void set_ssg_eg(unsigned value);

    bool finished() const { return counter == YM2612_ENV_END; }

    // Whether it will stay too quiet to hear until the next key-on or register write.
    bool stays_silent() const;

    // False when the key is down already.
    bool key_on();
    void key_off();

    // Whether its shape is upside down at the moment: an alternating shape turns over at each repeat.
    bool inverted() const;
    // Puts it back where it stood, after its registers: a counter is brought within its phase.
    void resume(Ym2612EnvelopePhase at, int32_t position, bool upside_down);

    // Runs for as many samples as `levels` holds, and gives the attenuation of each.
    void render(std::span<int32_t> levels);
};
