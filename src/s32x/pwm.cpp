// The PWM unit's registers, timer and output.
// A step of the timer pops the FIFOs into two held levels, which every sample of a line then takes.
#include "s32x/pwm.h"

int pwm_sound_enabled = 1;
