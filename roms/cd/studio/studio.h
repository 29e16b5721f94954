// The studio, in which the demo disc's pictures are painted and its music is played.
#pragma once

#include "cd/demo/assets.h"

#include <array>
#include <vector>

// Each picture is a function that gives a pixel's colour in the picture's own palette.
using Picture = int (*)(int x, int y);

int sky_pixel(int x, int y);   // As wide as a plane, and repeating.
int front_pixel(int x, int y); // The title, in the sky's palette.
int sea_pixel(int x, int y);   // MAP_SIZE square, and repeating.
int disc_pixel(int x, int y);  // DISC_SIZE square.
int font_pixel(int x, int y);  // The characters side by side, in the sky's palette.

// As the video chip holds them.
std::array<uint16_t, 64> paint_palettes();

std::vector<uint8_t> play_bell();

// Stereo samples at 44,100 Hz. The second track adds drums to the first.
std::vector<int16_t> play_track(bool with_drums);
