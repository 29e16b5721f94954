// The screen buffer.
#include "common/screen.h"

// Starts with black pixels, and with a layout that matches no real one.
alignas(32) std::array<uint16_t, SCREEN_PITCH * SCREEN_HEIGHT> screen_buffer;
int frame_layout = LAYOUT_STALE;
bool rgb555_mode = true;
