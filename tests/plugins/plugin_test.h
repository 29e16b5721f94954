// The fixture of the plug-ins' tests: the real libraries, loaded by the real host.
#pragma once

#include "common/folders.h"
#include "frontend/plugin_host.h"
#include "support/folders.h"

#include <gtest/gtest.h>

struct LoadedPlugins {
    explicit LoadedPlugins(const Path& folder = build_dir() / "Plugins", void* main_window = nullptr) {
        plugin_dir = folder;
        config_dir = scratch_dir() / "Config";
        plugin_scan(main_window);
    }
    ~LoadedPlugins() { plugin_unload_all(); }

    // The shipped libraries, in the order of their names.
    const PluginInterface& pellin() const { return *plugin_all.at(0); }
    const PluginInterface& quimby() const { return *plugin_all.at(1); }
    const PluginInterface& tovik() const { return *plugin_all.at(2); }
};
