// The joysticks. Each keeps its number while it is attached, and finds it again after a reconnection.
#pragma once

#include <array>
#include <bitset>

constexpr int JOYSTICK_LIMIT = 8;
constexpr int JOYSTICK_AXIS_RANGE = 1000;
constexpr int JOYSTICK_HAT_CENTERED = 0xFFFF;

// As it starts, the state of a joystick that is untouched or absent.
struct JoystickState {
    std::array<int, 6> axes{}; // X, Y, Z, Rx, Ry and Rz, each within plus and minus the range.
    // In hundredths of a degree, clockwise from up.
    std::array<int, 4> hats{JOYSTICK_HAT_CENTERED, JOYSTICK_HAT_CENTERED, JOYSTICK_HAT_CENTERED,
                            JOYSTICK_HAT_CENTERED};
    std::bitset<32> buttons{};

    bool operator==(const JoystickState&) const = default;
};

using JoystickStates = std::array<JoystickState, JOYSTICK_LIMIT>;

// A system without joysticks is no failure: all of them then read as untouched.
void joystick_open();
void joystick_close();

// Like the keyboard, the joysticks read as untouched while no window of the program has the focus.
JoystickStates joystick_read();
