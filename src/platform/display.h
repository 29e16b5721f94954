// Shows 16-bit pictures in the main window. The layer keeps the last one, so the window can be uncovered
// and resized while a menu or a dialog holds the program up.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

// The numbers are stored in vexa.ini.
enum class TextureFilter { POINT, LINEAR, FLAT_CUBIC, GAUSSIAN_CUBIC, ANISOTROPIC };

// Where a picture goes in the window.
struct Placement {
    Extent size;          // Centred at this size,
    bool stretch = false; // or stretched over the whole screen.
    // The screen is the window's own area unless this logical one is given, which is scaled to fit.
    std::optional<Extent> screen{};
};

struct DisplayFrame {
    const uint16_t* pixels = nullptr;
    int pitch = 0; // In pixels.
    Extent size;
    bool rgb555 = true; // Else RGB565.
    Placement placement;
    bool vsync = false;                    // Where the platform has it.
    std::optional<TextureFilter> filter{}; // Given, the picture is drawn as a texture.
};

// Whether pictures can be drawn as textures.
bool display_has_textures();

void display_present(const DisplayFrame& frame);

// Shows black until the next picture.
void display_clear();

// The resolutions on offer for the logical screen, in any order and perhaps more than once.
std::vector<Extent> display_resolutions();

// The rectangle that a picture covers in a window area. It may reach beyond the area.
constexpr Rectangle display_place(const Placement& placement, Extent area) {
    const auto centered = [&](Extent size) {
        return Rectangle{{(area.width - size.width) >> 1, (area.height - size.height) >> 1}, size};
    };
    if (!placement.screen) return centered(placement.stretch ? area : placement.size);

    const Extent screen = *placement.screen;
    const Extent size = placement.stretch ? screen : placement.size;
    const bool fills_height = area.width * screen.height >= area.height * screen.width;
    const int real = fills_height ? area.height : area.width;
    const int logical = fills_height ? screen.height : screen.width;
    return centered({size.width * real / logical, size.height * real / logical});
}
