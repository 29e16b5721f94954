// The mix of one frame. Every sound source adds its samples into one pair of 32-bit accumulators, slice by
// slice as the frame walks its scanlines.
#pragma once

#include "common/console.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int SOUND_MAX_RATE = 44100;
constexpr int SOUND_MAX_FRAME_SAMPLES = SOUND_MAX_RATE / 50;

// The samples of a frame that belong to one scanline.
struct SoundLineSpan {
    int first = 0;
    int count = 0;
};

// Where a source adds its next sample.
struct SoundBuffers {
    int32_t* left;
    int32_t* right;
};

// The format of the 16-bit samples that are made of the mix.
struct SoundFormat {
    int rate = 0;
    int channels = 0;

    bool operator==(const SoundFormat&) const = default;
};

extern std::array<int32_t, SOUND_MAX_FRAME_SAMPLES> sound_mix_left;
extern std::array<int32_t, SOUND_MAX_FRAME_SAMPLES> sound_mix_right;

extern int sound_samples_per_frame;
extern std::array<SoundLineSpan, MD_LINES_PAL> sound_line_table;

inline SoundBuffers sound_buffers_at(int sample) {
    return {sound_mix_left.data() + sample, sound_mix_right.data() + sample};
}

// Sets the length of a frame and shares it out among the scanlines. The rate is at most SOUND_MAX_RATE.
void sound_build_line_table(int rate, bool pal);

// Silences the accumulators. Every console does this as a frame begins, for nobody may have taken the last.
void sound_clear_mix();

// The consoles sum their sources in an analogue stage with room to spare, so the mix is scaled down before it
// becomes 16-bit samples. On a Genesis, with or without its add-ons, six FM channels at a carrier's peak and
// in phase just reach full scale; on a Master System or a Game Gear the four PSG channels and the nine FM
// channels at full volume fit. The sources keep their levels relative to each other.
constexpr int SOUND_HEADROOM_GENESIS = 3;
constexpr int SOUND_HEADROOM_SMS = 2;

// In percent. The player's volume counts as no less than 0 and no more than 500.
constexpr int SOUND_FULL_VOLUME = 100;

// Each fills the block, at most one frame long, with the mix as interleaved 16-bit samples, and leaves the
// accumulators as they are. The mix is scaled by the running console's headroom and by `volume` before it
// is clipped: the plain form stops at -32767, the packed one at -32768.
void sound_clip(std::span<int16_t> block, int channels, int volume);
void sound_clip_mmx(std::span<int16_t> block, int channels, int volume);
