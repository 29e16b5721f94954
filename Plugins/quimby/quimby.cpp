// Quimby, the plug-in that saves screenshots as GIF files, magnified by the Scale2x or the Scale3x rules.
#include "base/files.h"
#include "base/gif.h"
#include "base/scale_rules.h"
#include "shared/dialogs.h"

#include <algorithm>

// Turns a screenshot of one-byte palette indices into a GIF two or three times as wide and high.
// For each source line, counted from the top, a scaler appends its output rows to one buffer by
// applying a rule to each pixel and its eight neighbours. The buffer and the palette are then
// encoded and written to the file.
extern PluginInterface quimby_plugin;

namespace {

struct Picture {
    int width, height;
    const uint8_t* pixels; // The bottom row first.

    // Counted from the top. Outside the picture stands its nearest pixel.
    uint8_t at(int x, int y) const {
        // In a picture 8 wide and 4 high, (-1, 0) clamps to (0, 0) and reads index (4 - 1 - 0) * 8
        // + 0 = 24, the start of the last stored row. Rows follow one another without padding.
        return pixels[(height - 1 - std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
    }
};

constexpr int UPPER_ROW = 1, LOWER_ROW = -1;

// Appends one output row of line y. The lower row of a block is the upper one with the picture upside down.
template <auto rule>
void append_row(Bytes& output, const Picture& picture, int y, int down) {
    for (int x = 0; x < picture.width; x++) {
        const auto at = [&](int dx, int dy) { return picture.at(x + dx, y + dy * down); };
        for (const uint8_t pixel : rule({at(-1, -1), at(0, -1), at(1, -1), at(-1, 0), at(0, 0), at(1, 0),
                                         at(-1, 1), at(0, 1), at(1, 1)}))
            output.push_back(pixel);
    }
}

void quimby_scale2x_rows(Bytes& output, const Picture& picture, int y) {
    append_row<scale2x_row<uint8_t>>(output, picture, y, UPPER_ROW);
    append_row<scale2x_row<uint8_t>>(output, picture, y, LOWER_ROW);
}

// Rows must be appended from top to bottom, as the buffer is the image itself.
void quimby_scale3x_rows(Bytes& output, const Picture& picture, int y) {
    append_row<scale3x_edge_row<uint8_t>>(output, picture, y, UPPER_ROW);
    append_row<scale3x_middle_row<uint8_t>>(output, picture, y, UPPER_ROW);
    append_row<scale3x_edge_row<uint8_t>>(output, picture, y, LOWER_ROW);
}

// The two arguments must agree: append_rows has to add `scale` rows of scale * width pixels. At
// scale 3, a 256 by 224 picture becomes 768 by 672.
template <int scale, auto append_rows>
int save_gif(const char* path, const ScreenshotInfo* info, const unsigned char* pixels) {
    Bytes palette, scaled;
    // A one-byte pixel cannot select a colour beyond index 255, so more than 256 are never taken.
    for (const ScreenshotColor& color : std::span(info->palette).first(std::min(info->colors_used, 256u)))
        palette.insert(palette.end(), {color.red, color.green, color.blue});
    for (int y = 0; y < info->height; y++)
        append_rows(scaled, {info->width, info->height, pixels}, y);

    const auto gif = gif_encode(scale * info->width, scale * info->height, palette, scaled);
    File file = file_open(path, "wb");
    // Closing counts towards success because buffered bytes may reach the disk only then.
    return gif && file && file_write(file.get(), *gif) && file_close(std::move(file));
}

constexpr auto quimby_save_scale2x_gif = save_gif<2, quimby_scale2x_rows>;
constexpr auto quimby_save_scale3x_gif = save_gif<3, quimby_scale3x_rows>;

constexpr ScreenshotFormat quimby_formats[] = {
    {"Scale2x - GIF", "gif", quimby_save_scale2x_gif},
    {"Scale3x - GIF", "gif", quimby_save_scale3x_gif},
};

void quimby_about() {
    plugin_show_about(
        quimby_plugin, "Quimby",
        "Quimby Vexa Plugin.\nGive Vexa the hability to create screen shots using scale algorithm.");
}

} // namespace

PluginInterface quimby_plugin = {
    .kind = PLUGIN_SCREENSHOT,
    .name = "Pixmagna",
    .about = quimby_about,
    .screenshot = {std::size(quimby_formats), quimby_formats},
};

PluginInterface* VexaPlugin_GetInterface() {
    return &quimby_plugin;
}
