// The headless message boxes and file choosers.
#include "platform/headless/prompts.h"

#include "base/text.h"

#include <cstdio>

// Records each prompt and replies from a queue, so that nothing waits for a person.
HeadlessPrompts headless_prompts;

void prompt_message(std::string_view text, std::string_view caption, PromptIcon) {
    headless_prompts.messages.push_back(text_fill("%s: %s", {caption, text}));
    std::fprintf(stderr, "%s\n", headless_prompts.messages.back().c_str());
    // Called last, so that it finds its message already recorded.
    if (headless_prompts.on_message) headless_prompts.on_message();
}

std::optional<FileChoice> prompt_open_file(const FileRequest& request) {
    headless_prompts.requests.push_back(request);
    if (headless_prompts.answers.empty()) return std::nullopt;
    // Taken out before pop_front destroys the element. Each request uses up one answer.
    FileChoice choice = std::move(headless_prompts.answers.front());
    headless_prompts.answers.pop_front();
    return choice;
}

std::optional<FileChoice> prompt_save_file(const FileRequest& request) {
    // Saving draws on the same queue as opening, so answers must be queued in the order of both.
    return prompt_open_file(request);
}
