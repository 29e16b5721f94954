// What the tests of saved data change, put back after each test.
#include "support/machine_state.h"
#include "support/savedata_state.h"
