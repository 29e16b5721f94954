// The settings of the blur, the idle effects and screenshots, with their defaults.
#include "video/effect_settings.h"

int fast_blur = 0;
int intro_color = 0xFFFFFF;
int compress_screenshots = 1;
