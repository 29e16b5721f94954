// What these tests change, put back after each test.
#include "support/app_state.h"
