// What the Master System's tests change, put back after each test.
#include "sms/sms.h"
#include "sms/vdp.h"
#include "support/machine_state.h"

namespace {

const FreshState sms_state{sms_bright_palette, sms_ym2413_enabled, sms_ym2413_hq, sms_is_game_gear};

} // namespace
