// Text drawn straight into the screen buffer, in three fonts, each opaque or blended with the picture; and
// the settings that say how the timed message and the frame rate are drawn.
#pragma once

#include <cstdint>
#include <string_view>

// `x` is the screen buffer's cell of the left edge, and `y` counts the lines from the buffer's bottom up to
// the text's. `color` is a pixel; font 1 takes its border's pixel from the high half.
using OsdTextRoutine = void(std::string_view text, uint32_t color, int x, int y);
using OsdTextFn = OsdTextRoutine*;

OsdTextRoutine osd_text_font1, osd_text_font1_blend;
OsdTextRoutine osd_text_font2, osd_text_font2_blend;
OsdTextRoutine osd_text_small, osd_text_small_blend;

// A colour of the settings, 0x00BBGGRR, in the current pixel layout.
uint16_t video_rgb_to_pixel(uint32_t color);

enum OsdFont { OSD_FONT_1 = 1, OSD_FONT_2 = 2, OSD_FONT_SMALL = 3 };

extern int message_font;
extern int transparent_message;
extern int fps_font;
extern int transparent_fps;

extern int font1_body_color;
extern int font1_border_color;
extern int font2_color;
extern int font3_color;

// Each draws as the settings and the pixel layout stand at that moment.
void osd_draw_message(std::string_view text, int x, int y);
void osd_draw_fps(std::string_view text, int x, int y);
