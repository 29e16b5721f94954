// From the keyboard and the joysticks to the consoles' pads. Every key, axis direction, hat direction and
// joystick button has one code, and each of the eight players a record of such codes.
#pragma once

#include "machine/pads.h"

#include <array>
#include <vector>

// Key codes. 1 to 255 are the keyboard's scan codes; a joystick's come from joystick_code.
constexpr int KEY_NONE = 0;
constexpr int KEY_ESCAPE = 1;

// The parts of a joystick. The two directions of Z, Rx, Ry and Rz follow those of Y and X.
enum JoystickPart : int {
    JOY_UP = 1,
    JOY_DOWN = 2,
    JOY_LEFT = 3,
    JOY_RIGHT = 4,
    JOY_LAST_AXIS = 12,
    JOY_BUTTON_BASE = 0x10,
    JOY_POV_FLAG = 0x80, // Plus 16 for each hat, plus 1 to 4 for up, right, down and left.
};

constexpr int JOY_CODE_BASE = 0x1000;

constexpr int joystick_code(int joystick, int part) {
    return JOY_CODE_BASE + (joystick << 8) + part;
}

// The numbers are stored in vexa.ini.
enum PadMask : int {
    PAD_MASK_UP = 1 << 0,
    PAD_MASK_LEFT = 1 << 1,
    PAD_MASK_RIGHT = 1 << 2,
    PAD_MASK_DOWN = 1 << 3,
    PAD_MASK_A = 1 << 4,
    PAD_MASK_B = 1 << 5,
    PAD_MASK_C = 1 << 6,
    PAD_MASK_X = 1 << 7,
    PAD_MASK_Y = 1 << 8,
    PAD_MASK_Z = 1 << 9,
    PAD_MASK_START = 1 << 10,
    PAD_MASK_MODE = 1 << 11,
};

// The buttons that a pad of this type has.
constexpr int pad_buttons_of_type(int type) {
    constexpr int ALL = 2 * PAD_MASK_MODE - 1;
    return type & PAD_TYPE_SIX_BUTTON ? ALL : ALL & ~(PAD_MASK_X | PAD_MASK_Y | PAD_MASK_Z | PAD_MASK_MODE);
}

constexpr int HOTKEY_COUNT = 4;

struct KeyBindings {
    int start = 0, mode = 0;
    int a = 0, b = 0, c = 0, x = 0, y = 0, z = 0;
    int up = 0, down = 0, left = 0, right = 0;
    std::array<int, HOTKEY_COUNT> hotkeys{};
    std::array<int, HOTKEY_COUNT> hotkey_buttons{}; // What each hotkey presses, as a PadMask.
    int turbo = 0;

    bool operator==(const KeyBindings&) const = default;
};

// By PadIndex, as are the players' names in vexa.ini.
extern std::array<KeyBindings, PAD_COUNT> key_bindings;
constexpr std::array<const char*, PAD_COUNT> PLAYER_NAMES = {"1", "2", "1B", "1C", "1D", "2B", "2C", "2D"};

struct PadButton {
    const char* name;
    PadMask mask;
    int KeyBindings::*key;
    int PadRecord::*state;
};

// In the order in which they are asked for and stored.
constexpr PadButton PAD_BUTTONS[] = {
    {"Up", PAD_MASK_UP, &KeyBindings::up, &PadRecord::up},
    {"Down", PAD_MASK_DOWN, &KeyBindings::down, &PadRecord::down},
    {"Left", PAD_MASK_LEFT, &KeyBindings::left, &PadRecord::left},
    {"Right", PAD_MASK_RIGHT, &KeyBindings::right, &PadRecord::right},
    {"Start", PAD_MASK_START, &KeyBindings::start, &PadRecord::start},
    {"A", PAD_MASK_A, &KeyBindings::a, &PadRecord::a},
    {"B", PAD_MASK_B, &KeyBindings::b, &PadRecord::b},
    {"C", PAD_MASK_C, &KeyBindings::c, &PadRecord::c},
    {"Mode", PAD_MASK_MODE, &KeyBindings::mode, &PadRecord::mode},
    {"X", PAD_MASK_X, &KeyBindings::x, &PadRecord::x},
    {"Y", PAD_MASK_Y, &KeyBindings::y, &PadRecord::y},
    {"Z", PAD_MASK_Z, &KeyBindings::z, &PadRecord::z},
};

// The buttons of pad 1 that a script holds, whatever keys they are bound to.
extern int input_scripted_buttons;

// The built-in keys, and a three-button pad for every player.
void input_reset_bindings();

// Reads the devices. The three routines after it answer from this reading.
void input_poll();

bool input_key_pressed(int code);

// Every input that is down: the keyboard's first, then each joystick's axes, hats and buttons.
std::vector<int> input_pressed_keys();

// The PadMask of a player's own button keys, without hotkeys. Up wins over down, and left over right.
int input_held_buttons(int player);

// Sets those buttons that the pad has from a PadMask.
void input_set_pad(PadRecord& pad, int buttons);

// Before each frame: polls, fills every pad record and sets `turbo_active`.
void input_update_pads();
