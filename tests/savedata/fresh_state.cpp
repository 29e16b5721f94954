// What the tests of saved data change, put back after each test.
#include "savedata/settings.h"
#include "support/machine_state.h"

namespace {

const FreshState savedata_state{state_slot, compress_save_states, state_preview_enabled, compress_movies};

} // namespace
