// The tables through which every emulated colour reaches the screen, built from the user's colour settings
// and the display's pixel format.
#pragma once

#include <array>
#include <cstdint>

extern int red_max;
extern int green_max;
extern int blue_max;
extern int brightness; // Per cent.
extern int contrast;   // Per cent.
extern int greyscale;
extern int invert_colors;

// Display colours by the low 12 bits of a CRAM word, and by a 32X pixel.
extern std::array<uint16_t, 0x1000> vdp_color_table;
extern std::array<uint16_t, 0x10000> direct_color_table;

// Display colours by the index that the renderer composes: the 64 of CRAM, with the background in place of
// colour 0, then the same shadowed, highlighted and both. The Master System borrows the first 32.
extern std::array<uint16_t, 256> vdp_palette;

// Called after the tables have been built, for a console that keeps converted colours of its own. The 32X
// and the Master System set it when they start; it stays set, and does no harm, under a later game.
extern void (*vdp_color_listener)();

// To be called whenever a colour setting or `rgb555_mode` has changed.
void vdp_build_color_tables();

// Converts into `vdp_palette` what has changed in CRAM.
void vdp_update_palette();
