// Switching between targets, devices, render modes, resolutions and texture filters.
#include "video/output.h"

#include "base/text.h"
#include "common/host.h"
#include "common/osd.h"
#include "common/screen.h"
#include "platform/display.h"
#include "platform/window.h"
#include "sound/output.h"
#include "video/drivers.h"

#include <algorithm>

// Keeps separate display settings for the window and the full screen, and carries out changes of
// target, device, render mode, resolution and filter. A change of mode is written to the stored
// settings through the references of a VideoTarget; if swapping the routine is not enough, the old
// driver ends, the window is set up and the new driver starts. New filters, and new resolutions
// while full screen, take the same path with the mode reapplied. A device that fails to start sets
// video_failed and gives way to the default one.
int full_screen = 0;
int full_screen_width = 640;
int full_screen_height = 480;
int window_x = 0;
int window_y = 0;
int switch_to_16bpp = 0;
int software_blit = 0;
int color_mode_setting = COLOR_MODE_AUTO;

int window_device = DISPLAY_GDI, full_screen_device = DISPLAY_DIRECTDRAW;
int render_mode_windowed = RENDER_NORMAL, render_mode_full_screen = RENDER_DOUBLE;
int window_vsync = 0, full_screen_vsync = 0;
int window_stretch = 0, full_screen_stretch = 0;
int d3d_filter_window = 0, d3d_filter_full_screen = 0;

bool video_failed = false;
std::vector<Extent> display_modes;

namespace {

constexpr uint32_t MODE_MESSAGE_MS = 2500;
constexpr uint32_t SETTING_MESSAGE_MS = 2000;

constexpr std::string_view FILTER_MESSAGES[D3D_FILTER_COUNT] = {
    "D3D Filter: POINT",          "D3D Filter: LINEAR",      "D3D Filter: FLAT CUBIC",
    "D3D Filter: GAUSSIAN CUBIC", "D3D Filter: ANISOTROPIC",
};

bool resolution_holds(int mode) {
    // A mode fits if the base picture, enlarged by the scale of the mode, has room in the
    // full-screen resolution.
    return Extent{full_screen_width, full_screen_height}.holds(VIDEO_BASE_SIZE * render_mode_scale(mode));
}

// The full-screen mode, or the best plain one that the resolution has room for.
int fitting_full_screen_mode() {
    if (!resolution_holds(RENDER_DOUBLE)) return RENDER_NORMAL;
    return resolution_holds(render_mode_full_screen) ? render_mode_full_screen : RENDER_DOUBLE;
}

// A mode that cannot be had leaves the stored one as it is.
void choose_mode(int& stored, int mode) {
    // A number out of range turns into Double, while a valid mode without a routine is refused in
    // the next line.
    if (mode < 0 || mode >= RENDER_MODE_COUNT) mode = RENDER_DOUBLE;
    if (!render_mode_routine(mode)) return;
    // full_screen still tells the state before the switch. On the way from the window to the full
    // screen a mode that is too large passes here, and restart() replaces it with a fitting one.
    if (full_screen && mode >= RENDER_TRIPLE && !resolution_holds(mode)) return;
    stored = mode;
    osd_show_localized(render_mode_message(RenderMode(mode)), MODE_MESSAGE_MS);
}

DisplayDevice default_device() {
    return full_screen ? DISPLAY_DIRECTDRAW : DISPLAY_GDI;
}

// GDI serves the window only.
DisplayDevice usable_device(int device) {
    // Reads full_screen through default_device(), so GDI asked for in full screen becomes
    // DirectDraw.
    if (device == DISPLAY_DIRECT3D) return DISPLAY_DIRECT3D;
    return device == DISPLAY_GDI ? default_device() : DISPLAY_DIRECTDRAW;
}

// The default device needs nothing that could be missing. Once it is in the settings, the next start is safe.
void start_device(DisplayDevice device) {
    // A reference to the setting of the live target, so the assignments below change the stored
    // device itself.
    int& stored = video_target().device;
    stored = device;
    if (display_driver_start(device)) return;
    video_failed = true;
    stored = default_device();
    display_driver_start(default_device());
}

void restart(bool to_full_screen, int device) {
    // The old driver ends while full_screen still names its target and before the window changes.
    display_driver_end();
    sound_clear_buffer();
    full_screen = to_full_screen;
    if (full_screen) {
        // Overwrites the stored mode, so one that had to give way does not come back by itself at
        // a higher resolution.
        render_mode_full_screen = fitting_full_screen_mode();
        window_set_full_screen();
    } else {
        window_set_windowed({window_x, window_y}, VIDEO_BASE_SIZE * render_mode_scale(render_mode_windowed));
    }
    // Must follow the change of full_screen, which decides the default device and whose setting is
    // written.
    start_device(usable_device(device));
}

} // namespace

VideoTarget video_target(bool is_full_screen) {
    if (is_full_screen)
        return {full_screen_device, render_mode_full_screen, full_screen_vsync, full_screen_stretch,
                d3d_filter_full_screen};
    return {window_device, render_mode_windowed, window_vsync, window_stretch, d3d_filter_window};
}

void video_set_render_mode(bool to_full_screen, int device, int mode, bool force) {
    // The const does not reach through the references: assigning to a member changes the stored
    // setting.
    const VideoTarget target = video_target(to_full_screen);
    // Copied before choose_mode() can overwrite it, for the comparison further down.
    const int old_mode = target.render_mode;
    // Makes the next presented frame clear the output, whether or not the device restarts.
    frame_layout = LAYOUT_STALE;

    if (mode != RENDER_MODE_REAPPLY) choose_mode(target.render_mode, mode);
    // Also catches a stored mode without a routine when the mode is only reapplied.
    if (!render_mode_routine(target.render_mode)) target.render_mode = RENDER_DOUBLE;
    if (device == DISPLAY_KEEP) device = target.device;

    // Normal and Double may bypass the render routine, so only the others can simply replace each other.
    const bool routine_only = to_full_screen == bool(full_screen) && device == target.device &&
                              mode > RENDER_DOUBLE && old_mode > RENDER_DOUBLE;
    if (force || !routine_only) restart(to_full_screen, device);
    menu_build();
}

void video_set_resolution(int width, int height) {
    if (width == full_screen_width && height == full_screen_height) return;
    full_screen_width = width;
    full_screen_height = height;
    // In the window the new size is merely stored, and counts from the next switch to full screen.
    // In full screen the restart is forced, since target, device and mode all stay the same.
    if (full_screen) video_set_render_mode(true, DISPLAY_KEEP, RENDER_MODE_REAPPLY, true);
    menu_build();
    osd_show_message(text_printf("Screen resolution: %dx%d", width, height), SETTING_MESSAGE_MS);
}

bool video_set_d3d_filter(int filter) {
    const VideoTarget target = video_target();
    if (target.device != DISPLAY_DIRECT3D) return false;
    if (filter >= 0 && filter < D3D_FILTER_COUNT)
        osd_show_message(FILTER_MESSAGES[filter], SETTING_MESSAGE_MS);
    // Choosing the current filter again repeats its message but spares the restart.
    if (filter != target.d3d_filter) {
        target.d3d_filter = filter;
        video_set_render_mode(full_screen, DISPLAY_KEEP, RENDER_MODE_REAPPLY, true);
    }
    return true;
}

void video_end() {
    display_driver_end();
}

void video_list_display_modes() {
    display_modes = display_resolutions();
    // Keeps the base size itself and whatever has room for twice that size.
    std::erase_if(display_modes,
                  [](Extent size) { return size != VIDEO_BASE_SIZE && !size.holds(VIDEO_BASE_SIZE * 2); });
    std::ranges::sort(display_modes);
    // unique() drops only neighbouring equals, so the list has to be sorted first.
    display_modes.erase(std::unique(display_modes.begin(), display_modes.end()), display_modes.end());
}
