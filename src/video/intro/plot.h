// Lines and circles in the screen buffer, in whole numbers. Here x is the cell in a line and y counts the
// lines up from the bottom; what falls outside the buffer is not drawn.
#pragma once

#include "platform/geometry.h"

#include <cstdint>

constexpr int INTRO_SIN_SCALE = 10000;

// Times INTRO_SIN_SCALE.
int intro_sin_deg(int degrees);
int intro_cos_deg(int degrees);

// Leaves out the end point.
void intro_draw_line(Point from, Point to, uint16_t color);

void intro_draw_circle(Point center, int radius, uint16_t color);
