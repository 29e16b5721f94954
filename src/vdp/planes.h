// The layers of the picture that are made of name tables: two scrolling planes, and the window that stands
// still in a part of the front one.
#pragma once

#include "vdp/line.h"

// To be called when VRAM, the screen mode or a layer switch has changed.
void vdp_prepare_planes(const VdpLine& line);

// Draws plane B, plane A and the window of line `vdp_line`, in place of whatever the line held.
void vdp_draw_planes(VdpLine& line);
