// Vexa's logo: the striped V of the program's icon above its name, on a rounded plate.
#pragma once

#include "common/screen.h"

#include <optional>
#include <vector>

constexpr int LOGO_WIDTH = 260;
constexpr int LOGO_HEIGHT = 180;

// Row by row from the top, with nothing where the logo is transparent.
using LogoPicture = std::vector<std::optional<Rgb>>;

LogoPicture intro_paint_logo();
