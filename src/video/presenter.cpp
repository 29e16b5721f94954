// Presentation of a finished frame.
#include "video/presenter.h"

#include "base/text.h"
#include "common/console.h"
#include "common/osd.h"
#include "common/preview.h"
#include "common/screen.h"
#include "platform/clock.h"
#include "vdp/vdp.h"
#include "video/drivers.h"
#include "video/effects.h"
#include "video/osd_text.h"

#include <optional>

// Lays the preview and either the timed message or the frame rate over the picture, then hands it
// to the display driver. The overlays are written into the screen buffer itself, ahead of the
// optional blur, so they are blurred with the picture. frame_layout remembers the layout of the
// last presented frame; when the present one differs, or the mark was set to stale, the output is
// cleared before the flip.
int show_fps = 0;

namespace {

enum Layout { LAYOUT_SMS = 24, LAYOUT_H32 = 32, LAYOUT_H40 = 40 };

constexpr int NARROW_WIDTH = 256;
constexpr int SMS_HEIGHT = 196;

// Where text stands: the screen buffer's cell, and the lines up from its bottom.
constexpr int TEXT_X = 12;
constexpr int TEXT_Y = 20;
constexpr int SMS_TEXT_Y = 50;

constexpr int PREVIEW_X = 20;
constexpr int PREVIEW_Y = 170;

constexpr int FRAMES_PER_MEASUREMENT = 16;

struct FpsCounter {
    std::optional<uint64_t> last_time; // Nothing until the counter has seen its first frame.
    int frames = 0;
    std::string text;
};

FpsCounter fps_counter;

// The order matters: the debugger's layout wins over that of a running console.
Layout picture_layout() {
    if (debug_mode) return LAYOUT_H40;
    if (sms_started) return LAYOUT_SMS;
    return vdp_regs[VDP_REG_MODE4] & VDP_MODE4_H40 ? LAYOUT_H40 : LAYOUT_H32;
}

void count_frame() {
    const uint64_t now = clock_microseconds();
    // The first frame only sets the starting time, so a measurement spans 16 whole intervals. If
    // they take 266667 microseconds, the text is 60.0.
    if (!fps_counter.last_time) {
        fps_counter.last_time = now;
    } else if (++fps_counter.frames == FRAMES_PER_MEASUREMENT) {
        const uint64_t elapsed = now - *fps_counter.last_time;
        const std::string text =
            elapsed ? text_printf("%.1f", FRAMES_PER_MEASUREMENT * 1e6 / double(elapsed)) : "too much...";
        // The frame that ends one measurement starts the next, so no interval is lost between
        // them.
        fps_counter = {now, 0, text};
    }
}

void draw_preview() {
    if (!osd_preview_active || !game_running() || debug_mode) return;
    if (clock_is_past(osd_preview_expiry))
        osd_preview_active = false;
    else
        shot_draw_preview(PREVIEW_Y, PREVIEW_X);
}

void draw_message() {
    if (clock_is_past(osd_message_expiry)) {
        // The frame that finds the message expired shows no text. The counter can start on the
        // next one.
        osd_message_active = false;
        osd_text.clear();
    } else {
        osd_draw_message(osd_text, TEXT_X, sms_started ? SMS_TEXT_Y : TEXT_Y);
    }
}

// Whenever the counter is not shown it starts afresh, since the frames that it missed would spoil its figure.
void draw_text() {
    // While a game is paused outside the debugger no text is drawn, and an expired message stays
    // active until play goes on.
    const bool game_held = emu_paused && !debug_mode;
    if (!game_held && !osd_message_active && show_fps && !debug_mode && md_family_running()) {
        count_frame();
        osd_draw_fps(fps_counter.text, TEXT_X, TEXT_Y);
        return;
    }
    fps_counter = {};
    if (!game_held && osd_message_active) draw_message();
}

} // namespace

Extent video_picture_size() {
    switch (picture_layout()) {
    case LAYOUT_SMS: return {NARROW_WIDTH, SMS_HEIGHT};
    case LAYOUT_H32: return {NARROW_WIDTH, vdp_visible_lines};
    default: return {SCREEN_WIDTH, vdp_visible_lines};
    }
}

void video_present_frame() {
    draw_preview();
    draw_text();
    if (fast_blur) video_blur_screen();

    if (frame_layout != picture_layout()) {
        frame_layout = picture_layout();
        display_driver_clear();
    }
    display_driver_flip(video_picture_size());
}

void video_repaint() {
    // Nothing is rendered anew: the buffer is presented as it stands, and the stale mark forces
    // the clearing.
    frame_layout = LAYOUT_STALE;
    video_present_frame();
}

void video_clear_idle() {
    screen_buffer.fill(0);
}
