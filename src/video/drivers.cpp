// The display devices: GDI paints RGB555 pixels, DirectDraw adds the choice of layout and vertical sync, and
// Direct3D draws the picture as a filtered texture.
#include "video/drivers.h"

#include "common/screen.h"
#include "machine/loader/loader.h"
#include "platform/display.h"
#include "platform/prompts.h"
#include "vdp/colors.h"

#include <algorithm>

namespace {

std::vector<uint16_t> surface;

// The picture that is on the screen, perhaps of a paused game, is carried over into the new layout.
void set_pixel_layout(bool rgb555) {
    if (rgb555 != rgb555_mode)
        for (uint16_t& pixel : screen_buffer)
            pixel = rgb_to_pixel(pixel_to_rgb(pixel, rgb555_mode), rgb555);
    rgb555_mode = rgb555;
    vdp_build_color_tables();
}

// Normal has a screen of its own size, whatever resolution is chosen.
Extent logical_screen() {
    if (render_mode_full_screen == RENDER_NORMAL) return VIDEO_BASE_SIZE;
    return {full_screen_width, full_screen_height};
}

// The screen buffer as it is, left to the display to scale.
DisplayFrame direct_frame(Extent picture) {
    const VideoTarget target = video_target();
    Placement placement{picture * render_mode_scale(target.render_mode), target.stretch != 0};
    if (full_screen) placement.screen = logical_screen();
    return {screen_line(0), SCREEN_PITCH, picture, rgb555_mode, placement};
}

DisplayFrame rendered_frame(Extent picture) {
    const int mode = video_target().render_mode;
    const Extent room = VIDEO_BASE_SIZE * render_mode_scale(mode);
    surface.resize(room.width * room.height);
    if (const RenderFn render = render_mode_routine(mode))
        render(surface.data(), room.width, picture.width, picture.height);

    DisplayFrame frame = direct_frame(picture);
    frame.pixels = surface.data();
    frame.pitch = room.width;
    frame.size = frame.placement.size;
    return frame;
}

bool video_gdi_init() {
    set_pixel_layout(true);
    return true;
}

DisplayFrame video_gdi_frame(Extent picture) {
    return rendered_frame(picture);
}

bool video_ddraw_init() {
    set_pixel_layout(color_mode_setting == COLOR_MODE_FORCE_555);
    return true;
}

DisplayFrame video_ddraw_frame(Extent picture) {
    // A 16-bit screen is RGB565, and takes pixels of that layout without a render routine.
    const VideoTarget target = video_target();
    const bool format_native = (full_screen || switch_to_16bpp) && !rgb555_mode;
    const bool direct = format_native && !software_blit && target.render_mode <= RENDER_DOUBLE;
    DisplayFrame frame = direct ? direct_frame(picture) : rendered_frame(picture);
    frame.vsync = target.vsync;
    return frame;
}

bool video_d3d_init() {
    if (display_has_textures()) return video_ddraw_init();
    rom_close();
    prompt_message("Error: CreateDevice.", "Error Direct3D", PromptIcon::ERROR);
    return false;
}

DisplayFrame video_d3d_frame(Extent picture) {
    const VideoTarget target = video_target();
    const bool known_filter = target.d3d_filter >= 0 && target.d3d_filter < D3D_FILTER_COUNT;
    DisplayFrame frame = rendered_frame(picture);
    frame.vsync = target.vsync;
    frame.filter = known_filter ? TextureFilter(target.d3d_filter) : TextureFilter::POINT;
    return frame;
}

struct DisplayDriver {
    bool (*init)();
    DisplayFrame (*frame)(Extent picture);
};

// By DisplayDevice.
constexpr DisplayDriver DRIVERS[] = {
    {video_gdi_init, video_gdi_frame},
    {video_ddraw_init, video_ddraw_frame},
    {video_d3d_init, video_d3d_frame},
};

const DisplayDriver* display_driver = nullptr;

} // namespace

bool display_driver_start(DisplayDevice device) {
    if (!DRIVERS[device].init()) return false;
    display_driver = &DRIVERS[device];
    return true;
}

void display_driver_end() {
    display_driver = nullptr;
    surface = std::vector<uint16_t>();
}

void display_driver_flip(Extent picture) {
    if (display_driver) display_present(display_driver->frame(picture));
}

void display_driver_clear() {
    std::ranges::fill(surface, 0);
    if (display_driver) display_clear();
}
