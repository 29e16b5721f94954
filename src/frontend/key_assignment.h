// Assigning a player's keys by pressing them, for the controllers dialog. The windows stay alive meanwhile,
// and closing the dialog or the main window gives up.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

// The dialog's side of an assignment.
struct KeyPrompter {
    std::function<void(std::string_view prompt, std::string_view hint)> show;
    std::function<bool()> closed;
};

// The code of the next input to be pressed, or nothing when the wait is given up. What is down already, such
// as the last key or a trigger that rests at the end of its axis, counts only once it has been released.
std::optional<int> input_wait_key(const KeyPrompter& prompter);

// Asks for each of the player's keys in turn; Esc leaves one without a key. When the questions are given up,
// the result is false and the old keys stay.
bool input_redefine_keys(const KeyPrompter& prompter, int player, bool six_button);
