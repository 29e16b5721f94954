// The sound side of the demo: it plays the tune on five FM channels and the PSG, and tells the Z80 when to
// strike a drum.
#include "demo.h"
#include "tune.h"

enum { Z80_BIT = 0x100, DRUM_REQUEST = 0x1FFF };
enum { KICK = 1, SNARE, TOM };

enum {
    YM_LFO = 0x22,
    YM_KEY = 0x28,
    YM_DAC_DATA = 0x2A,
    YM_DAC_ENABLE = 0x2B,
    YM_OPERATORS = 0x30,
    YM_FNUM_LOW = 0xA0,
    YM_BLOCK_FNUM = 0xA4,
    YM_ALGORITHM = 0xB0,
    YM_PAN_LFO = 0xB4,
};
enum { YM_BUSY = 0x80, ALL_OPERATORS = 0xF0, LFO_AT_5_HZ = 0x09, LEFT = 0x80, RIGHT = 0x40, VIBRATO = 2 };

// The FM channels, as the key register numbers them: bit 2 selects the chip's second part.
enum { BASS = 0, LEAD = 1, ECHO = 2, PIANO_LEFT = 4, PIANO_RIGHT = 5 };

enum { PSG_TONE = 0x80, PSG_VOLUME = 0x90, PSG_WHITE_NOISE = 0xE4, PSG_SILENT = 15 };
enum { ARPEGGIO_CHANNEL = 0, NOISE_CHANNEL = 3 };

enum { FRAMES_PER_STEP = 7, ECHO_DELAY_STEPS = 3 };

// The FM frequency numbers of any octave, and the PSG's tone values of the third.
static const uint16_t FNUMS[OCTAVE] = {644, 682, 723, 766, 811, 859, 910, 965, 1022, 1083, 1147, 1215};
static const uint16_t TONES[OCTAVE] = {855, 807, 762, 719, 679, 641, 605, 571, 539, 508, 480, 453};

// The PSG has no envelopes: these are the attenuations in the frames of a step.
static const uint8_t PLUCK[FRAMES_PER_STEP] = {6, 7, 8, 9, 10, 11, 12};
static const uint8_t TICK[FRAMES_PER_STEP] = {7, 10, 13, 15, 15, 15, 15};

extern const uint8_t z80_program[], z80_program_end[];

// A channel that follows the melody.
struct Singer {
    uint8_t channel;
    uint8_t steps_left;
    const struct Note* next;
};

static struct Singer lead, echo;
static uint8_t bar, step, frame;

static void ym_wait(void) {
    while (YM2612[0] & YM_BUSY) {
    }
}

static void ym_write(uint8_t channel, uint8_t reg, uint8_t value) {
    volatile uint8_t* const port = YM2612 + (channel & 4) / 2;
    ym_wait();
    port[0] = reg + (channel & 3);
    port[1] = value;
}

static void ym_write_global(uint8_t reg, uint8_t value) {
    ym_write(0, reg, value);
}

// The YM2612 lies on the Z80's bus.
static void take_z80_bus(void) {
    Z80_BUS_REQUEST = Z80_BIT;
    while (Z80_BUS_REQUEST & Z80_BIT) {
    }
}

// The Z80 writes only samples, and relies on finding the DAC's register selected.
static void return_z80_bus(void) {
    ym_wait();
    YM2612[0] = YM_DAC_DATA;
    Z80_BUS_REQUEST = 0;
}

static void set_voice(uint8_t channel, const struct Voice* voice, uint8_t pan_lfo) {
    for (uint8_t op = 0; op < 4; op++)
        for (uint8_t i = 0; i < sizeof voice->operators[op]; i++)
            ym_write(channel, YM_OPERATORS + 16 * i + 4 * op, voice->operators[op][i]);
    ym_write(channel, YM_ALGORITHM, voice->feedback_algorithm);
    ym_write(channel, YM_PAN_LFO, pan_lfo);
}

static void fm_release(uint8_t channel) {
    ym_write_global(YM_KEY, channel);
}

// `name` may reach into the octaves above.
static void fm_play(uint8_t channel, uint8_t name, uint8_t octave) {
    for (; name >= OCTAVE; name -= OCTAVE)
        octave++;
    fm_release(channel);
    ym_write(channel, YM_BLOCK_FNUM, octave << 3 | FNUMS[name] >> 8);
    ym_write(channel, YM_FNUM_LOW, FNUMS[name] & 0xFF);
    ym_write_global(YM_KEY, ALL_OPERATORS | channel);
}

static void psg_set_note(uint8_t channel, uint8_t name, uint8_t octave) {
    for (; name >= OCTAVE; name -= OCTAVE)
        octave++;
    const uint16_t tone = TONES[name] >> (octave - 3);
    PSG = PSG_TONE | channel << 5 | (tone & 15);
    PSG = tone >> 4;
}

static void psg_set_volume(uint8_t channel, uint8_t attenuation) {
    PSG = PSG_VOLUME | channel << 5 | attenuation;
}

static uint8_t chord_note(char degree) {
    const struct Bar* const chord = &BARS[bar];
    return chord->root + (degree == '3' ? chord->third : degree == '5' ? FIFTH : degree == '8' ? OCTAVE : 0);
}

// The octave that keeps a chord close to where the one on D lies.
static uint8_t chord_octave(uint8_t octave_of_d) {
    return octave_of_d - (BARS[bar].root >= G_SHARP);
}

static void sing(struct Singer* singer) {
    if (singer->steps_left-- > 0) return;
    if (singer->next->steps == 0) singer->next = MELODY;
    const struct Note* const note = singer->next++;
    singer->steps_left = note->steps - 1;
    if (note->name == REST)
        fm_release(singer->channel);
    else
        fm_play(singer->channel, note->name, note->octave);
}

static void play_step(void) {
    take_z80_bus();
    const char drum = BARS[bar].drums[step];
    if (drum != '.') Z80_RAM[DRUM_REQUEST] = drum == 'K' ? KICK : drum == 'S' ? SNARE : TOM;

    sing(&lead);
    sing(&echo);
    if (BASS_LINE[step] == '.')
        fm_release(BASS);
    else if (BASS_LINE[step] != '-')
        fm_play(BASS, chord_note(BASS_LINE[step]), chord_octave(2));
    if (PIANO_RHYTHM[step] == 'x') {
        fm_play(PIANO_LEFT, chord_note('3'), chord_octave(4));
        fm_play(PIANO_RIGHT, chord_note('5'), chord_octave(4));
    }
    return_z80_bus();

    psg_set_note(ARPEGGIO_CHANNEL, chord_note(ARPEGGIO[step]), chord_octave(4));
}

void sound_start(void) {
    Z80_RESET = Z80_BIT;
    take_z80_bus();
    for (const uint8_t* byte = z80_program; byte < z80_program_end; byte++)
        Z80_RAM[byte - z80_program] = *byte;
    Z80_RAM[DRUM_REQUEST] = 0;

    // The Z80's reset line also resets the YM2612, so the voices come after it.
    Z80_RESET = 0;
    Z80_RESET = Z80_BIT;
    take_z80_bus();
    ym_write_global(YM_LFO, LFO_AT_5_HZ);
    ym_write_global(YM_DAC_ENABLE, 0x80);
    set_voice(BASS, &BASS_VOICE, LEFT | RIGHT);
    set_voice(LEAD, &LEAD_VOICE, LEFT | RIGHT | VIBRATO);
    set_voice(ECHO, &ECHO_VOICE, RIGHT | VIBRATO);
    set_voice(PIANO_LEFT, &PIANO_VOICE, LEFT);
    set_voice(PIANO_RIGHT, &PIANO_VOICE, RIGHT);
    return_z80_bus();

    for (uint8_t channel = 0; channel <= NOISE_CHANNEL; channel++)
        psg_set_volume(channel, PSG_SILENT);
    PSG = PSG_WHITE_NOISE;

    lead = (struct Singer){LEAD, 0, MELODY};
    echo = (struct Singer){ECHO, ECHO_DELAY_STEPS, MELODY};
}

void sound_update(void) {
    if (frame == 0) play_step();
    psg_set_volume(ARPEGGIO_CHANNEL, PLUCK[frame]);
    psg_set_volume(NOISE_CHANNEL, HI_HAT[step] == 'x' ? TICK[frame] : PSG_SILENT);

    frame = frame + 1 < FRAMES_PER_STEP ? frame + 1 : 0;
    if (frame == 0) step = (step + 1) % STEPS_PER_BAR;
    if (frame == 0 && step == 0) bar = (bar + 1) % TUNE_BARS;
}
