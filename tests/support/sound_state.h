// The sound settings, and the logs that a test may leave open, kept fresh for each test (see fresh.h). One
// file of each test program that links the sound chips includes this header.
#pragma once

#include "sound/gym.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/qdl.h"
#include "sound/qdl_blocks.h"
#include "sound/wav_dump.h"
#include "sound/ym2612.h"
#include "support/fresh.h"

inline const AfterEachTest sound_logs_closed([] {
    wav_dump_stop();
    gym_dump_stop();
    gym_play_stop();
    qdl_log_finish();
    sound_release();
});

inline const FreshState sound_state{
    sound_enabled,        sound_rate,  sound_stereo, sound_volume,   sound_lowpass_enabled,
    sound_echo_enabled,   psg_enabled, psg_improved, ym2612_enabled, ym2612_improved,
    ym2612_ssgeg_enabled, dac_enabled, dac_improved, qdl_compress,   qdl_dac_precision};
