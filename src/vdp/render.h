// The video chip's line renderer. It composes the planes, the window and the sprites of line `vdp_line`
// into palette indexes, and turns those into the screen buffer's colours.
#pragma once

#include <cstdint>
#include <span>

extern int vdp_show_low_priority;
extern int vdp_show_high_priority;
extern int vdp_show_sprites;
extern int vdp_sprite_limit;

// Draws the line, which must be one of the screen buffer's.
void vdp_render_line();

// The first half of vdp_render_line, for the 32X, which lays its own picture over the result and has no
// double resolution. Returns the line's 256 or 320 indexes into `vdp_palette`, valid until the next line is
// composed; an index whose low four bits are 0 is the background. It leaves `vdp_palette` as it is.
std::span<const uint8_t> vdp_compose_line(bool allow_double_resolution);

// Writes the colours of a composed line to `cells`.
void vdp_convert_line(std::span<const uint8_t> indexes, uint16_t* cells);
