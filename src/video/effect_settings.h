// The settings of the blur, the idle effects and screenshots.
#pragma once

extern int fast_blur;
extern int intro_color; // 0x00BBGGRR
extern int compress_screenshots;
