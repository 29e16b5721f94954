// The eighteen ways of scaling the picture: each one's scale, message and render routine.
#pragma once

#include "platform/geometry.h"
#include "video/render.h"

#include <string_view>

// The numbers are stored in vexa.ini.
enum RenderMode : int {
    RENDER_MODE_REAPPLY = -1,
    RENDER_NORMAL,
    RENDER_DOUBLE,
    RENDER_INTERPOLATED,
    RENDER_FULL_SCANLINE,
    RENDER_INTERPOLATED_SCANLINE,
    RENDER_SCALE2X,
    RENDER_SCANLINE_50,
    RENDER_SCANLINE_25,
    RENDER_INTERPOLATED_SCANLINE_50,
    RENDER_INTERPOLATED_SCANLINE_25,
    RENDER_2XSAI,
    RENDER_SUPER_2XSAI,
    RENDER_SUPEREAGLE,
    RENDER_HQ2X,
    RENDER_TRIPLE,
    RENDER_INTERPOLATED3X,
    RENDER_SCALE3X,
    RENDER_HQ3X,
    RENDER_MODE_COUNT,
};

// The screen that holds every picture at its own size. A render mode needs its scale times as much.
constexpr Extent VIDEO_BASE_SIZE{320, 240};

constexpr int render_mode_scale(int mode) {
    return mode >= RENDER_TRIPLE ? 3 : mode >= RENDER_DOUBLE ? 2 : 1;
}

// Whether the "_mmx" routines are used, and the modes offered that have no other. They run anywhere.
extern bool cpu_has_mmx;

// Null for a number that is no mode, and for a mode that is not offered.
RenderFn render_mode_routine(int mode);

// The English text that announces a mode.
std::string_view render_mode_message(RenderMode mode);
