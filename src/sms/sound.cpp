// Mixing the Master System's sound chips.
#include "sms/sound.h"

#include "sms/sms.h"
#include "sms/vgm_log.h"
#include "sound/output.h"
#include "sound/wav_dump.h"

#include <algorithm>

// Renders both chips into the cleared mix once a frame, then calls the two logs, which get their
// turn even when sound is off.
Ym2413 sms_ym2413;

namespace {

// The rate may have changed since the last frame.
void mix_frame() {
    const int count = sound_samples_per_frame, rate = sound_output_format.rate;
    if (sms_ym2413_enabled) {
        ym2413_render(sms_ym2413, {SMS_SOUND_CLOCK, rate, sms_ym2413_hq != 0},
                      std::span(sound_mix_left).first(count));
        // This overwrites the right side, so it must come before the PSG adds its samples to both.
        std::copy_n(sound_mix_left.begin(), count, sound_mix_right.begin());
    }
    if (sms_psg.rate != rate) sms_psg_resume(rate);
    sms_psg_render(sound_buffers_at(0), count, SMS_PSG_ALL_CHANNELS);
}

} // namespace

void sms_sound_start() {
    sms_psg_init(sound_output_format.rate);
    sms_sound_restore_fm({});
}

// Taken by value: the state import passes sms_ym2413.registers itself, which the assignment below
// replaces before the loop replays the values.
void sms_sound_restore_fm(std::array<uint8_t, YM2413_REGISTER_COUNT> registers) {
    sms_ym2413 = {.mute_mask = YM2413_MUTE_RHYTHM};
    for (int reg = 0; reg < YM2413_REGISTER_COUNT; ++reg)
        ym2413_write_reg(sms_ym2413, reg, registers[reg]);
}

void sms_sound_end_frame() {
    sound_clear_mix();
    if (sound_enabled) mix_frame();
    wav_dump_frame();
    vgm_log_command(VGM_END_FRAME, 0, 0);
}
