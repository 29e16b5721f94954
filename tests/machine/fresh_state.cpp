// What the Genesis's tests change, put back after each test.
#include "support/machine_state.h"
