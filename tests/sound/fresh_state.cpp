// What the sound tests change, put back after each test.
#include "sound/gym.h"
#include "sound/md_sound.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/qdl.h"
#include "sound/qdl_blocks.h"
#include "sound/wav_dump.h"
#include "sound/ym2612.h"
#include "support/common_state.h"
#include "support/headless_state.h"

namespace {

const FreshState sound_state{sound_enabled,  sound_rate,       sound_stereo,  sound_volume,
                             sound_lowpass_enabled, sound_echo_enabled, psg_enabled, psg_improved,
                             ym2612_enabled, ym2612_improved,  ym2612_ssgeg_enabled, dac_enabled,
                             dac_improved,   qdl_compress,     qdl_dac_precision};

const AfterEachTest logs_closed([] {
    wav_dump_stop();
    gym_dump_stop();
    gym_play_stop();
    qdl_log_finish();
    sound_release();
});

} // namespace
