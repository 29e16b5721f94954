// The three display devices. They share the surface that the render routines draw on, and differ in its
// pixel layout and in how it reaches the screen.
#pragma once

#include "video/output.h"

// Starts a device for the live target. When it cannot start, the player is told, the game is closed and the
// result is false.
bool display_driver_start(DisplayDevice device);
void display_driver_end();

// Shows the part of the screen buffer that the picture covers, in the live target's render mode.
void display_driver_flip(Extent picture);

// Blackens the window and the surface.
void display_driver_clear();
