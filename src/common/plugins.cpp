// Reading the plug-ins' records.
#include "common/plugins.h"

// Gathers screenshot formats and splits filter texts. The pointers lead into the plug-ins' own
// records, so they last only as long as those.
std::vector<const ScreenshotFormat*> plugin_screenshot_formats() {
    std::vector<const ScreenshotFormat*> formats;
    for (const PluginInterface* plugin : plugin_screenshots)
        for (int i = 0; i < plugin->screenshot.format_count; i++)
            formats.push_back(&plugin->screenshot.formats[i]);
    return formats;
}

std::vector<FileFilter> plugin_parse_filter(const char* filter) {
    const auto next_text = [&filter] {
        const std::string text = filter;
        // Staying on an empty text keeps a missing pattern from running past the end.
        if (!text.empty()) filter += text.size() + 1;
        return text;
    };
    std::vector<FileFilter> filters;
    // Braces evaluate left to right, so the description is read first.
    while (filter && *filter)
        filters.push_back({next_text(), next_text()});
    return filters;
}
