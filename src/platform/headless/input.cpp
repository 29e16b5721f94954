// The headless keyboard and joysticks.
#include "platform/headless/input.h"

// Readings return the state that was put into headless_input, while opening, closing and capturing
// only set flags there.
HeadlessInput headless_input;

KeyboardState keyboard_read() {
    // Runs before the keys are copied, so its changes show in this reading.
    if (headless_input.before_read) headless_input.before_read();
    return headless_input.keys;
}

void keyboard_capture(bool capture) {
    headless_input.captured = capture;
}

void joystick_open() {
    headless_input.joysticks_open = true;
}

void joystick_close() {
    headless_input.joysticks_open = false;
}

JoystickStates joystick_read() {
    return headless_input.joysticks_open ? headless_input.joysticks : JoystickStates{};
}
