// Effects on whatever picture the screen buffer holds: the blur, and the fade of a paused game.
#pragma once

extern int fast_blur; // Every presented frame is blurred.

// Mixes each cell with its neighbour in the line.
void video_blur_screen();

// Takes every cell one step towards its own grey.
void video_pause_fade_step();
