// The GYM player, which feeds a log to the sound chips at 60 frames a second, paced by the sound device.
#include "common/console.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "sound/gym.h"
#include "sound/log_file.h"
#include "sound/md_sound.h"
#include "sound/output.h"
#include "sound/psg.h"
#include "sound/ym2612.h"

bool gym_playing = false;

namespace {

// A device that has not played a frame in this time has stalled, and the main loop must go on without it.
constexpr uint32_t LONGEST_WAIT_MS = 100;

File gym_file;

// Where the file breaks off within a record, the byte before stands in for the missing one.
uint8_t read_operand(uint8_t byte_before) {
    const int byte = std::getc(gym_file.get());
    return byte == EOF ? byte_before : uint8_t(byte);
}

void play_fm_record(uint8_t type) {
    const unsigned port = type == GYM_YM_PART0 ? 0 : 2;
    const uint8_t number = read_operand(type);
    ym2612_write(port, number);
    ym2612_write(port + 1, read_operand(number));
}

// A log holds nothing for the DAC or the timers.
void render_frame() {
    psg_update(sound_buffers_at(0), sound_samples_per_frame);
    if (ym2612_enabled) ym2612_update(sound_buffers_at(0), sound_samples_per_frame);
}

} // namespace

bool gym_play_start() {
    if (current_game || !sound_enabled) return false;
    if (gym_playing) {
        sound_log_report("Already playing GYM");
        return false;
    }
    region_pal = false;
    if (!sound_restart_output()) {
        sound_log_report("Can't initialise DirectSound");
        return false;
    }

    const auto choice = prompt_open_file(
        {.folder = sound_dump_dir, .filters = {{"GYM files", "*.gym"}}, .default_extension = "gym"});
    if (!choice) return false;
    gym_file = file_open(choice->path, "rb");
    if (!gym_file) return false;

    md_sound_init();
    gym_playing = true;
    sound_log_report("Starting to play GYM");
    return true;
}

bool gym_play_stop() {
    if (!gym_playing) {
        sound_log_report("Already stopped");
        return false;
    }
    gym_file.reset();
    gym_playing = false;
    sound_clear_buffer();
    sound_log_report("Stop playing GYM");
    return true;
}

bool gym_play_frame() {
    if (!gym_playing) return false;
    for (int type; (type = std::getc(gym_file.get())) != EOF;) {
        switch (type) {
        case GYM_END_FRAME: render_frame(); return true;
        case GYM_YM_PART0:
        case GYM_YM_PART1: play_fm_record(uint8_t(type)); break;
        case GYM_PSG: psg_write(read_operand(GYM_PSG)); break;
        }
    }
    return false;
}

bool gym_play_pump() {
    const uint32_t deadline = clock_milliseconds() + LONGEST_WAIT_MS;
    while (!sound_playing || sound_play_segment() == sound_write_segment) {
        if (clock_is_past(deadline)) return true;
        clock_sleep(1);
    }

    for (const int playing = sound_play_segment(); sound_write_segment != playing; sound_step_segment(1)) {
        if (!gym_play_frame()) {
            gym_play_stop();
            return false;
        }
        sound_write_frame();
    }
    return true;
}
