// The headless platform's scripted devices and clock, kept fresh for each test (see fresh.h). One file of
// each test program on the headless platform includes this header.
#pragma once

#include "platform/headless/audio.h"
#include "platform/headless/clock.h"
#include "platform/headless/display.h"
#include "platform/headless/input.h"
#include "platform/headless/prompts.h"
#include "platform/headless/window.h"
#include "support/fresh.h"

inline const AfterEachTest headless_clock_restarted(headless_clock_reset);

inline const FreshState headless_state{headless_audio, headless_display, headless_input, headless_prompts,
                                       headless_window};
