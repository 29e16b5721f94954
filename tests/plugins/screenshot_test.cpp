// Screenshots and frame capture through their commands, with the real plug-ins. ImageMagick reads the files.
#include "video/screenshot.h"

#include "base/text.h"
#include "common/console.h"
#include "common/folders.h"
#include "common/osd.h"
#include "common/screen.h"
#include "frontend/app.h"
#include "frontend/commands.h"
#include "platform/headless/prompts.h"
#include "support/app.h"
#include "support/folders.h"
#include "support/fresh.h"
#include "vdp/vdp.h"
#include "video/pacing.h"

#include <gmock/gmock.h>

namespace {

int frames = 0;
int color_count = 3;
// Puts both counters back after each test, so that every test starts with frame 0 and three
// colours.
const FreshState test_records{frames, color_count};

// RGB555. The colours change from pixel to pixel, from line to line and from frame to frame.
uint16_t pattern(int x, int y, int frame) {
    // The remainder picks one of color_count colours. Pixel (1, 1) of frame 2 has the sum 5,
    // remainder 2 and colour 254. Even with 257 colours the largest value is 256 * 127 = 32512,
    // which fits 15 bits.
    return uint16_t((x + 2 * y + frame) % color_count * 127);
}

// Widens each five-bit channel to eight bits, red first. Colour 254 has the channels 0, 7 and 30,
// which become 0, 57 and 246.
Bytes expected_rgb(int width, int height, int frame) {
    Bytes rgb;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            for (const int shift : {10, 5, 0})
                rgb.push_back(uint8_t((pattern(x, y, frame) >> shift & 31) * 255 / 31));
    return rgb;
}

Bytes decode(const char* name) {
    const Path raw = scratch_dir() / "picture.rgb";
    const std::string command = text_fill("convert -define bmp:ignore-filesize=true '%s' -depth 8 '%s'",
                                          {(screenshot_dir / name).native(), raw.native()});
    // If the conversion fails, the result is empty and so differs from any expected picture.
    return std::system(command.c_str()) == 0 ? read_bytes(raw) : Bytes();
}

struct Screenshot : testing::Test {
    void SetUp() override {
        // The folder is filled before the app starts, and holds just the two plug-ins that these
        // tests need.
        const Path plugins = scratch_dir() / "Plugins";
        create_directories(plugins);
        create_symlink(build_dir() / "Plugins/Quimby.so", plugins / "Quimby.so");
        create_symlink(build_dir() / "tests/Plugins/capture.so", plugins / "capture.so");
        start_app_with_game();
        // Stands in for the emulator's drawing. The count goes up before the pixels are drawn, so
        // the first picture is frame 1.
        frame_render_fn = [] {
            frames++;
            for (int y = 0; y < SCREEN_HEIGHT; y++)
                for (int x = 0; x < SCREEN_WIDTH; x++)
                    screen_line(y)[x] = pattern(x, y, frames);
        };
        osd_show_message("Not for the picture", 1000);
        // Each test therefore begins with frame 1 on the screen.
        video_run_one_frame();
    }
};

TEST_F(Screenshot, SavesAFreshFrameAndPutsTheScreenBack) {
    // The screenshot draws frame 2 for itself, without the message, and must then bring back this
    // copy of frame 1.
    const auto shown = screen_buffer;
    press_shortcut("Shift+Backspace");
    EXPECT_EQ(osd_text, "Screen shot 0 saved");
    EXPECT_TRUE(screen_buffer == shown);
    EXPECT_TRUE(decode("game_000.gif") == expected_rgb(256, 224, 2));

    compress_screenshots = 0;
    color_count = 256;
    vdp_regs[VDP_REG_MODE2] |= VDP_MODE2_V30;
    vdp_regs[VDP_REG_MODE4] |= VDP_MODE4_H40;
    send_command(CMD_SCREENSHOT);
    // A BMP's headers take 14 + 40 bytes and its palette 256 * 4, together 1078. One byte for each
    // pixel follows. The number is 000 again although game_000.gif exists, as the extension
    // differs.
    EXPECT_EQ(file_size(screenshot_dir / "game_000.bmp"), 1078u + 320 * 240);
    EXPECT_TRUE(decode("game_000.bmp") == expected_rgb(320, 240, 3));

    // The two mode bits are still set, yet the picture must now have the size 256x196.
    sms_started = true;
    send_command(CMD_SCREENSHOT);
    EXPECT_TRUE(decode("game_001.bmp") == expected_rgb(256, 196, 4));
}

TEST_F(Screenshot, EmulatesNoFrameWhileFramesAreCounted) {
    shot_frames_are_counted = [] { return true; };
    video_run_one_frame();
    send_command(CMD_SCREENSHOT);
    // SetUp drew one frame and this test another. The screenshot adds none and saves the frame
    // that is shown.
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(decode("game_000.gif") == expected_rgb(256, 224, 2));
}

TEST_F(Screenshot, AFailureLeavesNoFile) {
    // One colour more than a palette of 256 can hold.
    color_count = 257;
    EXPECT_FALSE(shot_save());
    EXPECT_EQ(osd_text, "Error save screen shot 0");
    EXPECT_TRUE(is_empty(screenshot_dir));

    screenshot_dir = scratch_dir() / "game.gen/Shots";
    EXPECT_FALSE(shot_save());
    EXPECT_EQ(osd_text, "Invalid directory");
}

TEST_F(Screenshot, APluginsFormatsAreChosenFromTheMenu) {
    EXPECT_EQ(menu_texts({"&Graphics", "Screen Shot &Type"}).size(), 3u);
    for (const int type : {1, 2}) {
        send_command(CMD_SCREENSHOT_TYPE_FIRST + type);
        EXPECT_TRUE(find_menu_item(CMD_SCREENSHOT_TYPE_FIRST + type)->checked);
        send_command(CMD_SCREENSHOT);
    }
    // Twice and three times 256x224, at three bytes for each pixel. Smoothing changes the pixels,
    // so just the size is compared.
    EXPECT_EQ(decode("game_000.gif").size(), 512u * 448 * 3);
    EXPECT_EQ(decode("game_001.gif").size(), 768u * 672 * 3);
}

TEST_F(Screenshot, ACapturePluginReceivesEveryFrameButAScreenshots) {
    // No answer is waiting for this first prompt. The next command gets a path in a folder that
    // does not exist, and the third gets one that works.
    send_command(CMD_RECORD_VIDEO);
    headless_prompts.answers = {{scratch_dir() / "missing/film"}, {scratch_dir() / "film"}};
    send_command(CMD_RECORD_VIDEO);
    EXPECT_EQ(find_menu_item(CMD_RECORD_VIDEO)->text, "Record V&ideo");
    send_command(CMD_RECORD_VIDEO);
    EXPECT_EQ(find_menu_item(CMD_RECORD_VIDEO)->text, "Stop V&ideo Record");

    // The recording is opened for the largest picture, while each frame brings its own size.
    std::string expected = "begin 320x240 at 60\n";
    color_count = 11;
    // Neither way of skipping frames may cost the recording a frame. The sum is worked out
    // beforehand for frames + 1, the one that app_do_work() draws next.
    for (const int skip : {FRAME_SKIP_AUTO, FRAME_SKIP_AUTO, 3, 3}) {
        frame_skip = skip;
        unsigned sum = 0;
        for (int i = 0; i < 256 * 224; i++)
            sum += pattern(i % 256, i / 256, frames + 1);
        expected += text_printf("frame 256x224 sum %u\n", sum);
        app_do_work();
        send_command(CMD_SCREENSHOT); // Its own frame is not one of the recording's.
    }
    // Shutting down ends the recording, which writes its last line and closes the file before it
    // is read.
    ui_shutdown();
    EXPECT_EQ(read_text(scratch_dir() / "film.sums"), expected + "end\n");
}

} // namespace
