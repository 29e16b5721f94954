// The questions and waits by which keys are assigned.
#include "frontend/key_assignment.h"

#include "base/text.h"
#include "frontend/input.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/window.h"

#include <algorithm>

namespace {

constexpr unsigned POLL_MS = 10;
constexpr unsigned BETWEEN_KEYS_MS = 250;
constexpr unsigned AFTER_LAST_KEY_MS = 500;

struct Question {
    std::string prompt;
    int& key;
};

std::vector<Question> questions_for(KeyBindings& keys, bool six_button) {
    std::vector<Question> questions;
    for (const PadButton& button : PAD_BUTTONS)
        if (pad_buttons_of_type(six_button ? PAD_TYPE_SIX_BUTTON : 0) & button.mask)
            questions.push_back({"INPUT KEY FOR " + text_upper(button.name), keys.*button.key});
    for (int hotkey = 0; hotkey < HOTKEY_COUNT; hotkey++)
        questions.push_back({text_printf("INPUT KEY FOR HOTKEY %d", hotkey + 1), keys.hotkeys[hotkey]});
    questions.push_back({"TURBO KEY", keys.turbo});
    return questions;
}

bool given_up(const KeyPrompter& prompter) {
    return window_close_pending() || prompter.closed();
}

void pause_for(const KeyPrompter& prompter, unsigned milliseconds) {
    const uint32_t end = clock_milliseconds() + milliseconds;
    while (!clock_is_past(end) && !given_up(prompter))
        window_wait(POLL_MS);
}

bool ask_all(const KeyPrompter& prompter, KeyBindings& keys, bool six_button) {
    pause_for(prompter, BETWEEN_KEYS_MS);
    for (const Question& question : questions_for(keys, six_button)) {
        prompter.show(question.prompt, "ESC FOR NONE...");
        const std::optional<int> code = input_wait_key(prompter);
        if (!code) return false;
        question.key = *code == KEY_ESCAPE ? KEY_NONE : *code;
        pause_for(prompter, BETWEEN_KEYS_MS);
    }
    return true;
}

} // namespace

std::optional<int> input_wait_key(const KeyPrompter& prompter) {
    input_poll();
    std::vector<int> held = input_pressed_keys();
    while (!given_up(prompter)) {
        window_wait(POLL_MS);
        input_poll();
        std::vector<int> pressed = input_pressed_keys();
        for (const int code : pressed)
            if (std::ranges::find(held, code) == held.end()) return code;
        held = std::move(pressed);
    }
    return std::nullopt;
}

bool input_redefine_keys(const KeyPrompter& prompter, int player, bool six_button) {
    keyboard_capture(true);
    KeyBindings keys = key_bindings[player];
    const bool answered = ask_all(prompter, keys, six_button);
    if (answered) {
        key_bindings[player] = keys;
        prompter.show("CONFIGURATION SUCCESSFULL", "PRESS A KEY TO CONTINUE ...");
        input_wait_key(prompter);
        pause_for(prompter, AFTER_LAST_KEY_MS);
    }
    prompter.show({}, {});
    keyboard_capture(false);
    return answered;
}
