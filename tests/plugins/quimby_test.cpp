// Quimby's pictures, read back by giflib's decoder.
#include "plugins/plugin_test.h"

#include <gif_lib.h>

namespace {

// Black below the falling diagonal, the bottom row first.
constexpr uint8_t STAIRS[] = {1, 1, 1, 1, 1, 0, 1, 0, 0};
// The palette holds blue first, so entry 0 is red 10, green 20, blue 30, and entry 1 is black. The
// rows of STAIRS are three bytes each, without padding.
constexpr ScreenshotInfo INFO = {40, 3, 3, 1, 8, 0, 0, 0, 0, 2, 2, {{30, 20, 10, 0}, {0, 0, 0, 0}}};

// '#' for black, '.' for the other colour of the palette, and a blank after each row.
std::string decode(const Path& path) {
    GifFileType* gif = DGifOpenFileName(path.c_str(), nullptr);
    std::string picture;
    // A file that cannot be read gives an empty string, which equals none of the expected
    // pictures.
    if (gif && DGifSlurp(gif) == GIF_OK)
        for (int i = 0; i < gif->SWidth * gif->SHeight; i++) {
            const auto [red, green, blue] = gif->SColorMap->Colors[gif->SavedImages[0].RasterBits[i]];
            // A colour from outside the palette becomes '?', so a wrong palette shows up in the
            // comparison.
            picture += red == 10 && green == 20 && blue == 30 ? '.' : red + green + blue == 0 ? '#' : '?';
            if ((i + 1) % gif->SWidth == 0) picture += ' ';
        }
    DGifCloseFile(gif, nullptr);
    return picture;
}

} // namespace

TEST(Quimby, SmoothsAStaircase) {
    const LoadedPlugins plugins;
    const ScreenshotFormat* formats = plugins.quimby().screenshot.formats;
    const Path path = scratch_dir() / "shot.gif";

    ASSERT_TRUE(formats[0].save(path.c_str(), &INFO, STAIRS));
    // Plain doubling would give ##.... twice, then ####.. twice. Smoothing adds a pixel to the
    // second row, takes one from the third and adds one to the fourth, which evens out the steps.
    EXPECT_EQ(decode(path), "##.... "
                            "###... "
                            "###... "
                            "#####. "
                            "###### "
                            "###### ");

    ASSERT_TRUE(formats[1].save(path.c_str(), &INFO, STAIRS));
    EXPECT_EQ(decode(path), "###...... "
                            "####..... "
                            "####..... "
                            "#####.... "
                            "######... "
                            "########. "
                            "######### "
                            "######### "
                            "######### ");

    // This device can be opened but refuses the data, so the failure comes from writing.
    EXPECT_FALSE(formats[0].save("/dev/full", &INFO, STAIRS));
}
