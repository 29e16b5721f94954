// The numbers of the YM2612's registers, for the chip itself and for the logs.
#pragma once

enum Ym2612Register {
    // Those of the whole chip exist in part 0 only.
    YM2612_REG_LFO = 0x22,
    YM2612_REG_TIMER_A_HIGH = 0x24,
    YM2612_REG_TIMER_A_LOW = 0x25,
    YM2612_REG_TIMER_B = 0x26,
    YM2612_REG_MODE = 0x27,
    YM2612_REG_KEY = 0x28,
    YM2612_REG_DAC_DATA = 0x2A,
    YM2612_REG_DAC_ENABLE = 0x2B,

    // An operator's: add the channel within its part, and 0, 8, 4 or 12 for operators 1 to 4.
    YM2612_REG_DETUNE_MULTIPLE = 0x30,
    YM2612_REG_TOTAL_LEVEL = 0x40,
    YM2612_REG_KEY_SCALE_ATTACK = 0x50,
    YM2612_REG_TREMOLO_DECAY = 0x60,
    YM2612_REG_SUSTAIN_RATE = 0x70,
    YM2612_REG_SUSTAIN_RELEASE = 0x80,
    YM2612_REG_SSG_EG = 0x90,

    // A channel's: add the channel within its part. The special ones belong to channel 3's operators.
    YM2612_REG_FNUM_LOW = 0xA0,
    YM2612_REG_BLOCK_FNUM = 0xA4,
    YM2612_REG_SPECIAL_FNUM_LOW = 0xA8,
    YM2612_REG_SPECIAL_BLOCK_FNUM = 0xAC,
    YM2612_REG_FEEDBACK_ALGORITHM = 0xB0,
    YM2612_REG_PAN_LFO = 0xB4,

    YM2612_REG_END = 0xB8,
};
