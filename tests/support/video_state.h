// The video settings, kept fresh for each test (see fresh.h); the output ends after each test. One file of
// each test program that links the video layer includes this header.
#pragma once

#include "support/fresh.h"
#include "video/effects.h"
#include "video/font_file.h"
#include "video/intro/intro.h"
#include "video/osd_fonts.h"
#include "video/output.h"
#include "video/pacing.h"
#include "video/presenter.h"
#include "video/render_modes.h"
#include "video/screenshot.h"

// Ties the video layer to the life of each test. One object has video_end called after a test, so
// that an output which the test opened does not live on into the next. The other lists the layer's
// globals, whose values are taken when the test program starts and put back when a test ends. Both
// work by being defined, so a test program needs only to include the header, and its tests call
// nothing.
inline const AfterEachTest video_ended(video_end);

// A global that is not in this list keeps what a test wrote to it, and the next test in the same
// process then starts from that value. A new video setting that tests may change therefore belongs
// here too. Settings that exist once for the window and once for the full screen, such as
// window_vsync and full_screen_vsync, are separate globals and need an entry each.
inline const FreshState video_state{fast_blur,
                                    font1_name,
                                    font2_name,
                                    font3_name,
                                    osd_font1_glyphs,
                                    osd_font2_glyphs,
                                    osd_small_font_glyphs,
                                    message_font,
                                    transparent_message,
                                    fps_font,
                                    transparent_fps,
                                    font1_body_color,
                                    font1_border_color,
                                    font2_color,
                                    font3_color,
                                    full_screen,
                                    full_screen_width,
                                    full_screen_height,
                                    window_x,
                                    window_y,
                                    switch_to_16bpp,
                                    software_blit,
                                    color_mode_setting,
                                    window_device,
                                    full_screen_device,
                                    render_mode_windowed,
                                    render_mode_full_screen,
                                    window_vsync,
                                    full_screen_vsync,
                                    window_stretch,
                                    full_screen_stretch,
                                    d3d_filter_window,
                                    d3d_filter_full_screen,
                                    video_failed,
                                    display_modes,
                                    frame_skip,
                                    turbo_speed,
                                    allow_idle,
                                    video_update_pads,
                                    turbo_active,
                                    show_fps,
                                    cpu_has_mmx,
                                    compress_screenshots,
                                    shot_format_index,
                                    shot_frames_are_counted,
                                    intro_color};
