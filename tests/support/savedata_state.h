// The settings of saved data, kept fresh for each test (see fresh.h). One file of each test program that
// links that layer includes this header.
#pragma once

#include "savedata/settings.h"
#include "support/fresh.h"

inline const FreshState savedata_state{state_slot, compress_save_states, state_preview_enabled,
                                       compress_movies};
