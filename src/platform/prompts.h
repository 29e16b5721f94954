// Message boxes and file choosers. Each is modal: it returns when the user has answered, and no command or
// frame runs meanwhile.
#pragma once

#include "base/paths.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class PromptIcon { NONE, INFORMATION, WARNING, ERROR };

void prompt_message(std::string_view text, std::string_view caption, PromptIcon icon);

struct FileFilter {
    std::string description; // "State files (*.sv?)"
    std::string patterns;    // "*.smd;*.bin", matched without regard to case
};

struct FileRequest {
    std::string title{}; // Empty for the system's own.
    Path folder{};
    Path name{}; // The proposed file, in `folder` unless it is absolute.
    std::vector<FileFilter> filters{};
    int filter_index = 0;
    std::string default_extension{}; // Without its dot; added to a typed name that has none.
    bool confirm_overwrite = true;
};

struct FileChoice {
    Path path;
    int filter_index = 0;
};

// Each gives nothing when the user cancels.
std::optional<FileChoice> prompt_open_file(const FileRequest& request);
std::optional<FileChoice> prompt_save_file(const FileRequest& request);
