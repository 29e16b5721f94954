// The session with a video-capture plug-in.
#include "video/capture.h"

#include "common/console.h"
#include "common/host.h"
#include "common/plugins.h"
#include "common/screen.h"
#include "video/screenshot.h"

namespace {

// The plug-in and the handle its begin_capture returned belong together: each later call passes
// that handle back to the same plug-in.
struct CaptureSession {
    const CaptureCallbacks* plugin;
    void* handle;
};

// Filled only when begin_capture returned a handle, so a session that exists never holds a null
// one.
std::optional<CaptureSession> capture_session;

struct CaptureChoice {
    const CaptureCallbacks* plugin;
    Path path;
};

std::optional<CaptureChoice> choose_recording() {
    FileRequest request;
    // Runs parallel to request.filters: resize fills just the new slots. If the first plug-in
    // brings two filters and the second one, the owners are first, first, second, and filter index
    // 2 picks the second.
    std::vector<const CaptureCallbacks*> owners; // Of each filter.
    for (const PluginInterface* plugin : plugin_captures) {
        std::vector<FileFilter> filters = plugin_parse_filter(plugin->capture.filter);
        // A plug-in without filters still needs an entry, or it could not be chosen.
        if (filters.empty()) filters.push_back({" ", " "});
        request.filters.insert(request.filters.end(), filters.begin(), filters.end());
        owners.resize(request.filters.size(), &plugin->capture);
    }
    const std::optional<FileChoice> choice = prompt_save_file(request);
    if (!choice || size_t(choice->filter_index) >= owners.size()) return std::nullopt;

    CaptureChoice chosen{owners[choice->filter_index], choice->path};
    if (!chosen.path.has_extension() && chosen.plugin->default_extension)
        chosen.path.replace_extension(chosen.plugin->default_extension);
    return chosen;
}

} // namespace

bool video_capture_running() {
    return capture_session.has_value();
}

bool video_capture_start() {
    if (capture_session) return true;
    if (plugin_captures.empty()) return false;
    const std::optional<CaptureChoice> choice = choose_recording();
    // True therefore does not prove that a recording runs; video_capture_running tells that.
    if (!choice) return true;

    // A Genesis game may change its picture's size at any frame, so the recording has room for the largest.
    const Extent size = sms_started ? shot_picture_size() : Extent{SCREEN_WIDTH, SCREEN_HEIGHT};
    void* handle =
        choice->plugin->begin_capture(choice->path.c_str(), size.width, size.height, region_pal ? 50 : 60);
    if (handle) capture_session = {choice->plugin, handle};
    return handle != nullptr;
}

void video_capture_add_frame() {
    if (!capture_session) return;
    const auto [plugin, handle] = *capture_session;
    const Extent size = shot_picture_size();
    // The pitch is passed in bytes, and the size is taken afresh for each frame.
    if (plugin->add_frame(handle, screen_line(0), SCREEN_PITCH * sizeof(uint16_t), size.width, size.height))
        return;
    // The session is cleared first, so video_capture_running is already false while the menu is
    // rebuilt.
    video_capture_stop();
    menu_build();
}

// Does nothing without a session, so it may be called at any time.
void video_capture_stop() {
    if (capture_session) capture_session->plugin->end_capture(capture_session->handle);
    capture_session.reset();
}
