// Playing the Genesis's sound chips as a game does, without the rest of the console.
#pragma once

#include "common/console.h"
#include "sound/md_sound.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/ym2612.h"
#include "support/signal.h"

#include <cmath>
#include <functional>

inline void start_chips(int rate = 44100, bool pal = false) {
    sound_rate = rate;
    region_pal = pal;
    md_sound_init();
}

// Registers from 0x100 on are those of part 1.
inline void fm_write(unsigned number, uint8_t value) {
    ym2612_write(number >> 8 << 1, uint8_t(number));
    ym2612_write(number >> 8 << 1 | 1, value);
}

// The offset of a channel's registers, and of one of its operators'. Both count from 1.
inline unsigned fm_offset(int channel, int op = 1) {
    constexpr std::array<unsigned, 4> OPERATORS = {0, 8, 4, 12};
    return (channel - 1) / 3 * 0x100 + (channel - 1) % 3 + OPERATORS[op - 1];
}

inline void fm_set_pitch(unsigned low_register, unsigned fnum, unsigned block) {
    fm_write(low_register + 4, uint8_t(block << 3 | fnum >> 8));
    fm_write(low_register, uint8_t(fnum));
}

// An operator that starts at once and holds its level.
inline void fm_set_operator(int channel, int op, uint8_t multiple, uint8_t total_level) {
    fm_write(0x30 + fm_offset(channel, op), multiple);
    fm_write(0x40 + fm_offset(channel, op), total_level);
    fm_write(0x50 + fm_offset(channel, op), 31);
    fm_write(0x80 + fm_offset(channel, op), 0x0F);
}

// `operators` has operator 1 in bit 0.
inline void fm_key(int channel, unsigned operators) {
    fm_write(0x28, uint8_t(operators << 4 | (channel - 1) / 3 * 4 | (channel - 1) % 3));
}

// Operator 4 alone.
inline void fm_play_sine(int channel, unsigned fnum = 1083, unsigned block = 4) {
    fm_set_operator(channel, 4, 1, 0);
    fm_set_pitch(0xA0 + fm_offset(channel), fnum, block);
    fm_key(channel, 0b1000);
}

inline double fm_hertz(unsigned fnum = 1083, unsigned block = 4) {
    return std::ldexp(fnum * (region_pal ? 7600489.0 : 7670453.0) / 144, int(block) - 1 - 20);
}

inline void psg_play(unsigned channel, unsigned tone, unsigned attenuation = 0) {
    psg_write(uint8_t(0x80 | channel << 5 | (tone & 15)));
    psg_write(uint8_t(tone >> 4));
    psg_write(uint8_t(0x90 | channel << 5 | attenuation));
}

// `during_line` stands for the processors.
inline void run_frame(const std::function<void(int line)>& during_line = [](int) {}) {
    md_sound_begin_frame();
    for (int line = 0; line < (region_pal ? 312 : 262); line++) {
        md_sound_begin_line(line);
        during_line(line);
    }
    md_sound_end_frame();
}

// One side of the mix through the next frames.
inline Signal listen(int frames, std::span<const int32_t> side = sound_mix_left) {
    Signal signal{sound_rate, {}};
    for (int i = 0; i < frames; i++) {
        run_frame();
        signal.samples.insert(signal.samples.end(), side.begin(), side.begin() + sound_samples_per_frame);
    }
    return signal;
}
