// What the sound tests change, put back after each test.
#include "support/common_state.h"
#include "support/headless_state.h"
#include "support/sound_state.h"
