// The headless keyboard and joysticks, which read as a test or a tool has set them.
#pragma once

#include "platform/joystick.h"
#include "platform/keyboard.h"

#include <functional>

struct HeadlessInput {
    KeyboardState keys;
    JoystickStates joysticks;
    // Called before each reading of the keyboard, so that a script can act while the program waits.
    std::function<void()> before_read;

    bool captured = false;
    bool joysticks_open = false;
};

extern HeadlessInput headless_input;
