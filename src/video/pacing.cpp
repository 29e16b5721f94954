// Frame pacing.
#include "video/pacing.h"

#include "common/console.h"
#include "platform/clock.h"
#include "sound/output.h"
#include "video/capture.h"
#include "video/presenter.h"
#include "video/screenshot.h"

#include <algorithm>

int frame_skip = FRAME_SKIP_AUTO;
int turbo_speed = 8;
int allow_idle = 0;

void (*video_update_pads)() = [] {};
bool turbo_active = false;

namespace {

constexpr uint32_t FRAME_PERIOD_PAL_MS = 20;
constexpr uint32_t FRAME_PERIOD_NTSC_MS = 16; // And one more, every other time.
constexpr uint32_t PACING_MAX_FRAMES = 8;
constexpr uint32_t NETPLAY_MAX_FRAMES = 6;

// A sound device that has stopped must not keep the main loop from its events.
constexpr uint32_t SOUND_WAIT_LIMIT_MS = 100;

bool pacing_period_toggle = true;

void run_frame(bool shown) {
    if (!shown) return frame_skip_fn();
    video_render_frame();
    video_present_frame();
}

// Turns the time since the last call into frames. Of a long stall, all beyond `limit` frames is dropped.
int take_frames_due(uint32_t limit) {
    const uint32_t period = region_pal ? FRAME_PERIOD_PAL_MS : FRAME_PERIOD_NTSC_MS + pacing_period_toggle;
    const uint32_t now = clock_milliseconds();
    const uint32_t elapsed = now - pacing_last_tick + pacing_remainder_ms;
    pacing_last_tick = now;
    pacing_remainder_ms = int(elapsed % period);
    // Were it to flip on idle turns too, the shorter period would always be the first to pass.
    if (elapsed >= period) pacing_period_toggle = !pacing_period_toggle;
    return int(std::min(elapsed / period, limit));
}

void run_paced_by_clock(uint32_t limit, const std::function<void()>& before_frame) {
    const int due = take_frames_due(limit);
    if (due == 0) clock_sleep(allow_idle);
    for (frames_due = due; frames_due > 0; frames_due--) {
        before_frame();
        run_frame(frames_due == 1);
    }
}

// Every segment that has been played is filled with one frame, and the last of them is shown.
void run_paced_by_sound() {
    const uint32_t deadline = clock_milliseconds() + SOUND_WAIT_LIMIT_MS;
    while (sound_write_segment == sound_play_segment() && !clock_is_past(deadline))
        clock_sleep(allow_idle);

    const int playing = sound_play_segment();
    while (sound_write_segment != playing) {
        sound_write_frame();
        sound_step_segment(1);
        video_update_pads();
        run_frame(sound_write_segment == playing);
    }
}

// For frames that do not wait for the device: rather than the segment being played, the last is rewritten.
void write_unpaced_sound() {
    if (sound_write_segment == sound_play_segment()) sound_step_segment(-1);
    sound_write_frame();
}

void run_with_fixed_skip() {
    if (sound_enabled) {
        sound_step_segment(1);
        write_unpaced_sound();
    }
    video_update_pads();
    const bool shown = video_capture_running() || frames_due >= (turbo_active ? turbo_speed : frame_skip);
    frames_due = shown ? 0 : frames_due + 1;
    run_frame(shown);
}

} // namespace

void video_run_frames() {
    if (frame_skip != FRAME_SKIP_AUTO || turbo_active || video_capture_running())
        run_with_fixed_skip();
    else if (sound_enabled)
        run_paced_by_sound();
    else
        run_paced_by_clock(PACING_MAX_FRAMES, video_update_pads);
}

void video_run_netplay_frames(const std::function<void()>& exchange_pads) {
    run_paced_by_clock(NETPLAY_MAX_FRAMES, [&exchange_pads] {
        if (sound_enabled) {
            write_unpaced_sound();
            sound_step_segment(1);
        }
        exchange_pads();
    });
}

void video_render_frame() {
    frame_render_fn();
    shot_note_frame();
    video_capture_add_frame();
}

void video_run_one_frame() {
    video_update_pads();
    run_frame(true);
}
