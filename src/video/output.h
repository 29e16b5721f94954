// Where and how the picture is shown. The window and the full screen are two targets, each with a device
// and a render mode of its own; one of them is live at a time.
#pragma once

#include "video/render_modes.h"

#include <vector>

// The numbers of these enumerations are stored in vexa.ini.
enum DisplayDevice : int { DISPLAY_KEEP = -1, DISPLAY_GDI, DISPLAY_DIRECTDRAW, DISPLAY_DIRECT3D };

enum ColorMode : int { COLOR_MODE_FORCE_565, COLOR_MODE_FORCE_555, COLOR_MODE_AUTO };

constexpr int D3D_FILTER_COUNT = 5;

extern int full_screen; // Which target is the live one.
extern int full_screen_width;
extern int full_screen_height;
extern int window_x;
extern int window_y;
extern int switch_to_16bpp;
extern int software_blit;
extern int color_mode_setting;

extern int window_device, full_screen_device;
extern int render_mode_windowed, render_mode_full_screen;
extern int window_vsync, full_screen_vsync;
extern int window_stretch, full_screen_stretch;
extern int d3d_filter_window, d3d_filter_full_screen;

// The settings of one target.
struct VideoTarget {
    int& device;
    int& render_mode;
    int& vsync;
    int& stretch;
    int& d3d_filter;
};

VideoTarget video_target(bool is_full_screen = full_screen);

// A device could not start. The game has been closed, the player told and the default device started in its
// place; the program must now end in its ordinary way, with a failure code.
extern bool video_failed;

// Chooses the target, its device (or DISPLAY_KEEP) and its render mode (or RENDER_MODE_REAPPLY). The device
// restarts if the change needs it, and always with `force`.
void video_set_render_mode(bool to_full_screen, int device, int mode, bool force);

void video_set_resolution(int width, int height);

// False when the live target does not use Direct3D.
bool video_set_d3d_filter(int filter);

// Releases the live device, if there is one.
void video_end();

// The full-screen resolutions on offer, by rising width and height.
extern std::vector<Extent> display_modes;
void video_list_display_modes();
