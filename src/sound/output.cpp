// Sound output: opening the device, and the way of a frame from the mix into its ring.
#include "sound/output.h"

#include "common/console.h"
#include "platform/audio.h"
#include "sound/effects.h"
#include "sound/wav_dump.h"

namespace {

constexpr int DEFAULT_RATE = 22050;

// The ring as the device was opened with it. A change of settings reaches it only with the next opening.
SoundFormat ring_format;
int segment_length = 0;

SoundEcho echo;
SoundLowpass lowpass;

} // namespace

int sound_enabled = 1;
int sound_rate = DEFAULT_RATE;
int sound_stereo = 1;
int sound_volume = 100;
int sound_lowpass_enabled = 0;
int sound_echo_enabled = 0;

SoundFormat sound_output_format;
bool sound_initialized = false;
bool sound_playing = false;
int sound_write_segment = 0;

void sound_apply_format() {
    if (sound_rate != 11025 && sound_rate != 44100) sound_rate = DEFAULT_RATE;
    const SoundFormat format{sound_rate, sound_stereo ? 2 : 1};
    if (wav_dumping && format != sound_output_format) wav_dump_stop();
    sound_output_format = format;
    sound_build_line_table(sound_rate, region_pal);
}

bool sound_init() {
    if (sound_initialized) return false;
    sound_apply_format();
    sound_clear_mix();
    sound_clear_echo();
    sound_write_segment = 0;
    ring_format = sound_output_format;
    segment_length = sound_samples_per_frame;
    sound_initialized = audio_open(ring_format.rate, ring_format.channels, SOUND_SEGMENTS * segment_length);
    return sound_initialized;
}

void sound_release() {
    if (sound_initialized) audio_close();
    sound_initialized = false;
    sound_playing = false;
}

void sound_play() {
    if (!sound_initialized || sound_playing) return;
    audio_clear();
    audio_play();
    sound_playing = true;
}

bool sound_restart_output() {
    if (!sound_enabled) {
        sound_apply_format();
        return true;
    }
    sound_release();
    sound_enabled = sound_init();
    sound_play();
    return sound_enabled;
}

void sound_clear_buffer() {
    if (sound_initialized) audio_clear();
}

void sound_clear_echo() {
    echo = {};
}

void sound_write_frame() {
    if (!sound_initialized) return;
    std::array<int16_t, 2 * SOUND_MAX_FRAME_SAMPLES> samples;
    const auto block = std::span(samples).first(segment_length * ring_format.channels);

    // The volume comes before the clipping, so that lowering it takes away what clips.
    sound_clip_mmx(block, ring_format.channels, sound_volume);
    sound_clear_mix();
    if (sound_echo_enabled) echo.apply(block, ring_format);
    if (sound_lowpass_enabled) lowpass.apply(block, ring_format.channels);
    audio_write(sound_write_segment * segment_length, block);
}

int sound_play_segment() {
    return sound_initialized ? audio_play_position() / segment_length : 0;
}

void sound_step_segment(int step) {
    sound_write_segment = (sound_write_segment + step) & (SOUND_SEGMENTS - 1);
}
