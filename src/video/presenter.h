// Presentation: puts the timed message or the frame rate on a finished frame and hands it to the live
// display device.
#pragma once

#include "platform/geometry.h"

extern int show_fps;

// The part of the screen buffer that the running console, or the debugger, fills.
Extent video_picture_size();

void video_present_frame();

// Draws the whole output afresh, after the window has been uncovered or resized.
void video_repaint();

// Blackens the picture, for an idle screen on which nothing draws.
void video_clear_idle();
