// What these tests change, put back after each test.
#include "support/machine_state.h"
