// What the loaded plug-ins offer to the video output, in the order of their loading. The plug-in host fills
// the lists.
#pragma once

#include "common/vexa_plugin.h"
#include "platform/prompts.h"

#include <vector>

inline std::vector<const PluginInterface*> plugin_screenshots;
inline std::vector<const PluginInterface*> plugin_captures;

// The formats of all screenshot plug-ins, one after the other.
std::vector<const ScreenshotFormat*> plugin_screenshot_formats();

// The pairs of a record's `filter` text, which may be null.
std::vector<FileFilter> plugin_parse_filter(const char* filter);
