// The headless display.
#include "platform/headless/display.h"

#include "platform/headless/window.h"

#include <algorithm>

// Keeps a copy of the picture last presented, from which headless_window_picture composes the
// window's contents on request. Presenting replaces the copy, and clearing drops the frame so that
// the composed picture is all 0.
HeadlessDisplay headless_display;

namespace {

std::vector<uint16_t> kept_pixels;

} // namespace

WindowPicture headless_window_picture() {
    const std::optional<DisplayFrame>& frame = headless_display.frame;
    const Extent area = frame ? frame->placement.screen.value_or(headless_window.size) : headless_window.size;
    WindowPicture picture{area, !frame || frame->rgb555, std::vector<uint16_t>(area.width * area.height)};
    if (!frame) return picture;

    const auto [origin, size] = display_place(frame->placement, area);
    // The picture may reach beyond the area, so both loops are clipped to it; subtracting the
    // origin then skips the hidden part of the source.
    for (int y = std::max(origin.y, 0); y < std::min(origin.y + size.height, area.height); y++) {
        const uint16_t* line =
            frame->pixels + (y - origin.y) * frame->size.height / size.height * frame->pitch;
        for (int x = std::max(origin.x, 0); x < std::min(origin.x + size.width, area.width); x++)
            picture.pixels[y * area.width + x] = line[(x - origin.x) * frame->size.width / size.width];
    }
    return picture;
}

bool display_has_textures() {
    return headless_display.has_textures;
}

void display_present(const DisplayFrame& frame) {
    kept_pixels.resize(frame.pitch * frame.size.height);
    for (int y = 0; y < frame.size.height; y++)
        std::copy_n(frame.pixels + y * frame.pitch, frame.size.width, &kept_pixels[y * frame.pitch]);
    headless_display.frame = frame;
    // Set after the resize, which may move the storage. The kept frame thus never depends on the
    // caller's buffer.
    headless_display.frame->pixels = kept_pixels.data();
    headless_display.presents++;
}

void display_clear() {
    headless_display.frame.reset();
    headless_display.clears++;
}

std::vector<Extent> display_resolutions() {
    return {HEADLESS_DESKTOP, {1024, 768}, {800, 600}, {640, 480}, {640, 400}, {320, 240}, HEADLESS_DESKTOP};
}
