// Key codes, and the mapping of each frame's keys to the pads.
#include "frontend/input.h"

#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "savedata/movie.h"
#include "video/pacing.h"

std::array<KeyBindings, PAD_COUNT> key_bindings;
int input_scripted_buttons = 0;

namespace {

// clang-format off
constexpr KeyBindings PLAYER1_KEYS = {
    .start = 0x1C, .mode = 0x36,                              // Return, right Shift
    .a = 0x1E, .b = 0x1F, .c = 0x20,                          // A, S, D
    .x = 0x2C, .y = 0x2D, .z = 0x2E,                          // Z, X, C
    .up = 0xC8, .down = 0xD0, .left = 0xCB, .right = 0xCD,    // The cursor keys
};
constexpr KeyBindings PLAYER2_KEYS = {
    .start = 0x16, .mode = 0x14,                              // U, T
    .a = 0x25, .b = 0x26, .c = 0x32,                          // K, L, M
    .x = 0x17, .y = 0x18, .z = 0x19,                          // I, O, P
    .up = 0x15, .down = 0x23, .left = 0x22, .right = 0x24,    // Y, H, G, J
};
// clang-format on

constexpr int JOY_AXIS_THRESHOLD = 500;
constexpr int JOY_BUTTON_COUNT = 32;
constexpr int JOY_HAT_COUNT = 4;
constexpr int JOY_HAT_STEP = 0x10;

enum HatDirection : int { HAT_UP = 1, HAT_RIGHT, HAT_DOWN, HAT_LEFT };

KeyboardState keyboard_state;
JoystickStates joystick_states;

bool axis_pressed(const JoystickState& joystick, int part) {
    constexpr int AXIS_OF_PAIR[] = {1, 0, 2, 3, 4, 5}; // Y comes before X.
    const int position = joystick.axes[AXIS_OF_PAIR[(part - JOY_UP) / 2]];
    return part % 2 ? position < -JOY_AXIS_THRESHOLD : position > JOY_AXIS_THRESHOLD;
}

// A diagonal counts for both of its neighbours.
bool hat_points(int angle, int direction) {
    const auto within = [&](int from, int to) { return angle >= from && angle <= to; };
    switch (direction) {
    case HAT_UP: return within(0, 4500) || within(31500, 36000);
    case HAT_RIGHT: return within(4500, 13500);
    case HAT_DOWN: return within(13500, 22500);
    case HAT_LEFT: return within(22500, 31500);
    default: return false;
    }
}

bool part_pressed(const JoystickState& joystick, int part) {
    if (part >= JOY_POV_FLAG) {
        const int hat = (part - JOY_POV_FLAG) / JOY_HAT_STEP;
        return hat < JOY_HAT_COUNT && hat_points(joystick.hats[hat], part % JOY_HAT_STEP);
    }
    if (part >= JOY_BUTTON_BASE)
        return part - JOY_BUTTON_BASE < JOY_BUTTON_COUNT && joystick.buttons[part - JOY_BUTTON_BASE];
    return part >= JOY_UP && part <= JOY_LAST_AXIS && axis_pressed(joystick, part);
}

int hotkey_buttons(const KeyBindings& keys) {
    int buttons = 0;
    for (int hotkey = 0; hotkey < HOTKEY_COUNT; hotkey++)
        if (input_key_pressed(keys.hotkeys[hotkey])) buttons |= keys.hotkey_buttons[hotkey];
    return buttons;
}

} // namespace

void input_reset_bindings() {
    key_bindings = {PLAYER1_KEYS, PLAYER2_KEYS};
    for (PadRecord& pad : pad_records)
        pad.type = 0;
}

void input_poll() {
    keyboard_state = keyboard_read();
    joystick_states = joystick_read();
}

bool input_key_pressed(int code) {
    if (code <= KEY_NONE) return false;
    if (code < JOY_CODE_BASE) return size_t(code) < keyboard_state.size() && keyboard_state[code];
    const int joystick = (code - JOY_CODE_BASE) >> 8;
    return joystick < JOYSTICK_LIMIT && part_pressed(joystick_states[joystick], code & 0xFF);
}

std::vector<int> input_pressed_keys() {
    std::vector<int> codes;
    const auto add_if_pressed = [&](int code) {
        if (input_key_pressed(code)) codes.push_back(code);
    };
    for (int key = KEY_ESCAPE; key < int(keyboard_state.size()); key++)
        add_if_pressed(key);
    for (int joystick = 0; joystick < JOYSTICK_LIMIT; joystick++) {
        for (int part = JOY_UP; part <= JOY_LAST_AXIS; part++)
            add_if_pressed(joystick_code(joystick, part));
        for (int direction = HAT_UP; direction <= HAT_LEFT; direction++)
            for (int hat = 0; hat < JOY_HAT_COUNT; hat++)
                add_if_pressed(joystick_code(joystick, JOY_POV_FLAG + hat * JOY_HAT_STEP + direction));
        for (int button = 0; button < JOY_BUTTON_COUNT; button++)
            add_if_pressed(joystick_code(joystick, JOY_BUTTON_BASE + button));
    }
    return codes;
}

int input_held_buttons(int player) {
    int buttons = player == PAD_1 ? input_scripted_buttons : 0;
    for (const PadButton& button : PAD_BUTTONS)
        if (input_key_pressed(key_bindings[player].*button.key)) buttons |= button.mask;
    // A real pad cannot press opposite directions, and some games break when they see both.
    if (buttons & PAD_MASK_UP) buttons &= ~PAD_MASK_DOWN;
    if (buttons & PAD_MASK_LEFT) buttons &= ~PAD_MASK_RIGHT;
    return buttons;
}

void input_set_pad(PadRecord& pad, int buttons) {
    for (const PadButton& button : PAD_BUTTONS)
        if (pad_buttons_of_type(pad.type) & button.mask)
            pad.*button.state = buttons & button.mask ? PAD_PRESSED : PAD_RELEASED;
}

void input_update_pads() {
    turbo_active = false;
    if (movie_play_frame()) return;

    input_poll();
    for (int player = 0; player < PAD_COUNT; player++) {
        const KeyBindings& keys = key_bindings[player];
        input_set_pad(pad_records[player], input_held_buttons(player) | hotkey_buttons(keys));
        turbo_active |= input_key_pressed(keys.turbo);
    }
    movie_record_frame();
}
