// The Genesis's sound through a start and through a frame.
#include "sound/md_sound.h"

#include "common/console.h"
#include "sound/gym.h"
#include "sound/line_cursor.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/qdl.h"
#include "sound/wav_dump.h"
#include "sound/ym2612.h"

namespace {

void init_ym2612() {
    ym2612_init(region_pal ? YM2612_CLOCK_PAL : YM2612_CLOCK_NTSC, sound_rate, ym2612_improved);
}

void init_psg() {
    psg_init(region_pal ? PSG_CLOCK_PAL : PSG_CLOCK_NTSC, sound_rate);
}

// Builds the FM chip anew through `init`, and carries its registers and where its notes stand across.
void keeping_ym2612(void (*init)()) {
    const Ym2612Registers registers = ym2612_save_registers();
    const Ym2612Running running = ym2612_save_running();
    init();
    ym2612_restore_registers(registers);
    ym2612_restore_running(running);
}

} // namespace

void md_sound_init() {
    sound_apply_format();
    init_ym2612();
    init_psg();
}

bool md_sound_restart() {
    const PsgRegisters psg_registers = psg_save_registers();
    keeping_ym2612(md_sound_init);
    psg_restore_registers(psg_registers);
    return sound_restart_output();
}

void md_sound_restart_ym2612() {
    keeping_ym2612(init_ym2612);
}

void md_sound_begin_frame() {
    sound_clear_mix();
    sound_line_end = 0;
    ym2612_out = {};
    psg_out = {};
}

SoundLineSpan md_sound_begin_line(int line) {
    const SoundLineSpan span = sound_line_table[line];
    if (qdl_logging) qdl_log_event(QDL_EVENT_LINE);
    ym2612_update_dac_timers(sound_buffers_at(span.first), span.count);
    sound_line = line;
    sound_line_end = span.first + span.count;
    return span;
}

void md_sound_end_frame() {
    psg_update_to_line();
    ym2612_update_to_line();
    // A chip that is switched off owes nothing to the writes that come between frames.
    sound_line_end = 0;

    wav_dump_frame();
    if (gym_dumping) gym_write_record(GYM_END_FRAME);
    if (qdl_logging) qdl_log_event(QDL_EVENT_FRAME);
}
