// The headless prompts. Message boxes go to standard error; choosers take scripted answers, and are
// cancelled when there is none.
#pragma once

#include "platform/prompts.h"

#include <deque>
#include <functional>

struct HeadlessPrompts {
    std::vector<std::string> messages; // Every message box so far, as "caption: text".
    std::vector<FileRequest> requests; // Every chooser so far.
    std::deque<FileChoice> answers;
    std::function<void()> on_message; // Lets a script act while a box is shown.
};

extern HeadlessPrompts headless_prompts;
