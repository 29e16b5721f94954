// The settings of the Master System and the Game Gear, with their defaults.
#include "sms/sms.h"

int sms_bright_palette = 1;
int sms_ym2413_enabled = 1;
int sms_ym2413_hq = 0;
