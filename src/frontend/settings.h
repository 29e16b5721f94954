// The tables that bind each key of vexa.ini to its global. One row serves reading and writing, and the rows
// stand in the order of the file.
#pragma once

#include "base/ini.h"

#include <functional>

// A folder or a file is set by a text, which may be relative and is what the settings file keeps. These
// take the global that holds the absolute path.
const std::string& settings_path_text(const Path& setting);
void settings_set_path(Path& setting, std::string_view text);

// One key of a file that is being read.
struct StoredValue {
    const Ini& ini;
    std::string_view section;
    std::string_view key;

    int number(int fallback) const { return ini_get_int(ini, section, key, fallback); }
    std::string_view text(std::string_view fallback) const {
        return ini_find(ini, section, key).value_or(fallback);
    }
};

struct Setting {
    std::string key;
    std::function<void(const StoredValue&)> read;      // Null for a key that is only written.
    std::function<std::optional<std::string>()> write; // Null for a key that is only read.
    std::string comment{};                             // A line before the key.
};

struct SettingSection {
    std::string_view name;
    std::string_view comment;
    std::vector<Setting> settings;
};

// The two settings whose globals say what is live, and so change only as a device is started or stopped.
struct RequestedState {
    int full_screen = 0;
    int sound_enabled = 0;
};

std::vector<SettingSection> settings_sections(RequestedState& requested);
SettingSection settings_sound_section(RequestedState& requested);
SettingSection settings_input_section();
