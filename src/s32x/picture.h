// The 32X's picture: a line of a frame buffer, in one of three pixel formats, laid over or under the
// same line of the Genesis.
#pragma once

// Draws line `vdp_line` of both into the screen buffer.
void vdp_render_line_32x();

// For the debugger: one frame buffer alone, with the palette in the four lines under it.
void s32x_vdp_debug_draw(int buffer);
