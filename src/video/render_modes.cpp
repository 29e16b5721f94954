// The table of render modes.
#include "video/render_modes.h"

#include <array>

// Pairs each mode number with its announcement and its render routine. Both lookups index one
// table by the RenderMode value, so its rows must stand in the order of the enumeration. The flag
// selects the column at each lookup, so after it changes a routine must be looked up again.
bool cpu_has_mmx = true;

namespace {

struct ModeRow {
    std::string_view message;
    RenderFn with_mmx;
    // Stays null in rows that name one routine, so those modes are not offered while the flag is
    // off.
    RenderFn without_mmx = nullptr;
};

constexpr std::array<ModeRow, RENDER_MODE_COUNT> MODES = {{
    {"Render: NORMAL", render_normal_mmx, render_normal},
    {"Render: DOUBLE", render_double_mmx, render_double},
    {"Render: INTERPOLATED", render_interpolated_mmx, render_interpolated},
    {"Render: FULL SCANLINE", render_full_scanline_mmx, render_full_scanline},
    {"Render: INTERPOLATED SCANLINE", render_interpolated_scanline_mmx, render_interpolated_scanline},
    {"Render: SCALE 2X", render_scale2x_mmx, render_scale2x},
    {"Render: 50% SCANLINE", render_scanline50_mmx},
    {"Render: 25% SCANLINE", render_scanline25_mmx},
    {"Render: INTERPOLATED 50% SCANLINE", render_interpolated_scanline50_mmx},
    {"Render: INTERPOLATED 25% SCANLINE", render_interpolated_scanline25_mmx},
    {"Render: TORVO 2XSAI", render_2xsai},
    {"Render: TORVO SUPER 2XSAI", render_super2xsai},
    {"Render: TORVO SUPEREAGLE", render_supereagle},
    {"Render: HQ2X", render_hq2x},
    {"Render: TRIPLE", render_triple_mmx, render_triple},
    {"Render: INTERPOLATED3X", render_interpolated3x, render_interpolated3x},
    {"Render: SCALE3X", render_scale3x, render_scale3x},
    {"Render: HQ3X", render_hq3x},
}};

} // namespace

RenderFn render_mode_routine(int mode) {
    // RENDER_MODE_REAPPLY, which is -1, ends here too, as does 18 or more.
    if (mode < 0 || mode >= RENDER_MODE_COUNT) return nullptr;
    return cpu_has_mmx ? MODES[mode].with_mmx : MODES[mode].without_mmx;
}

// Indexes without a range check, so the mode must be 0 to 17.
std::string_view render_mode_message(RenderMode mode) {
    return MODES[mode].message;
}
