// Targets, devices and render modes, and what the window shows with them.
#include "video/output.h"

#include "common/console.h"
#include "common/osd.h"
#include "common/screen.h"
#include "platform/headless/clock.h"
#include "platform/headless/display.h"
#include "platform/headless/prompts.h"
#include "platform/headless/window.h"
#include "support/console.h"
#include "vdp/vdp.h"
#include "video/osd_text.h"
#include "video/presenter.h"

#include <gmock/gmock.h>

namespace {

constexpr uint16_t BLUE = 0x001F; // In both layouts.

// Passing full_screen and DISPLAY_KEEP makes the change apply to whichever of window and full
// screen is current, on the device it already has.
void set_mode(int mode, bool force = true) {
    video_set_render_mode(full_screen, DISPLAY_KEEP, mode, force);
}

// The message state is wiped after the mode is set, not before, so that a text found later in a
// test comes from the calls after start().
void start(bool to_full_screen, int device, int mode) {
    video_set_render_mode(to_full_screen, device, mode, true);
    osd_message_active = false;
    osd_text.clear();
}

// The picture is 224 lines high and 320 pixels wide, or 256 without H40. The fill covers the whole
// buffer, so every visible pixel is lit whatever the width.
void present_blue(bool wide = true) {
    vdp_visible_lines = 224;
    vdp_regs[VDP_REG_MODE4] = wide ? VDP_MODE4_H40 : 0;
    screen_buffer.fill(BLUE);
    video_present_frame();
}

// The smallest rectangle around all in the window that is not black.
Rectangle lit_area() {
    const WindowPicture window = headless_window_picture();
    // `first` starts beyond the lower right corner, so the first lit pixel is sure to replace it.
    Point first{window.size.width, window.size.height}, last;
    for (int y = 0; y < window.size.height; y++)
        for (int x = 0; x < window.size.width; x++)
            if (window.at(x, y)) {
                first = {std::min(first.x, x), std::min(first.y, y)};
                last = {std::max(last.x, x), std::max(last.y, y)};
            }
    // `last` is itself a lit pixel, hence the + 1: columns 32 to 287 are 287 - 32 + 1 = 256 wide.
    return {first, {last.x - first.x + 1, last.y - first.y + 1}};
}

TEST(VideoOutput, ThePictureIsCentredOrStretchedOnEveryDevice) {
    // An unstretched picture has half of the spare room on each side. A 256x224 picture doubled to
    // 512x448 on 640x480 starts at (640 - 512) / 2 = 64 and (480 - 448) / 2 = 16; 640x448 on
    // 800x600 starts at 80, 76. A stretched one covers the screen.
    const struct {
        bool full_screen;
        int mode;
        bool wide, stretch;
        Extent screen;
        Rectangle picture;
    } cases[] = {
        {false, RENDER_NORMAL, true, false, {320, 240}, {{0, 8}, {320, 224}}},
        {false, RENDER_DOUBLE, false, false, {640, 480}, {{64, 16}, {512, 448}}},
        {false, RENDER_DOUBLE, false, true, {640, 480}, {{0, 0}, {640, 480}}},
        {false, RENDER_TRIPLE, true, false, {960, 720}, {{0, 24}, {960, 672}}},
        {true, RENDER_NORMAL, false, false, {320, 240}, {{32, 8}, {256, 224}}},
        {true, RENDER_DOUBLE, true, false, {800, 600}, {{80, 76}, {640, 448}}},
        {true, RENDER_SCALE2X, true, true, {800, 600}, {{0, 0}, {800, 600}}},
    };
    // The doubled full-screen cases expect this resolution, while the RENDER_NORMAL one still gets
    // a screen of 320x240.
    video_set_resolution(800, 600);
    for (const int device : {DISPLAY_GDI, DISPLAY_DIRECTDRAW, DISPLAY_DIRECT3D})
        for (const auto& test : cases) {
            SCOPED_TRACE(testing::Message() << "device " << device << ", case " << &test - cases);
            start(test.full_screen, device, test.mode);
            // Assigned in every case, false included, so that no case inherits the stretching of
            // the one before.
            video_target().stretch = test.stretch;
            present_blue(test.wide);
            EXPECT_EQ(headless_window.full_screen, test.full_screen);
            EXPECT_EQ(headless_window_picture().size, test.screen);
            EXPECT_EQ(lit_area(), test.picture);
        }
}

TEST(VideoOutput, ALogicalScreenKeepsItsAspectOnTheRealOne) {
    // The logical 640x480 grows by the smaller of 1920 / 640 = 3 and 1080 / 480 = 2.25. The
    // picture becomes 1440x1008, and half of what remains puts it at 240, 36.
    const Placement centered{{640, 448}, false, Extent{640, 480}};
    EXPECT_EQ(display_place(centered, {1920, 1080}), (Rectangle{{240, 36}, {1440, 1008}}));
    // Stretching fills the logical screen only. That grows by 2 to 1280x960, so 32 black lines
    // stay above and below it on the real one.
    const Placement stretched{{640, 448}, true, Extent{640, 480}};
    EXPECT_EQ(display_place(stretched, {1280, 1024}), (Rectangle{{0, 32}, {1280, 960}}));
    // Without a logical screen the picture keeps its size and may hang over the edges. The odd
    // difference 321 - 640 = -319 is halved downwards to -160, where integer division would give
    // -159.
    EXPECT_EQ(display_place({{640, 448}}, {321, 240}).origin, (Point{-160, -104}));
}

TEST(VideoOutput, ScanlinesStayBlackAfterAModeThatFilledThem) {
    start(false, DISPLAY_GDI, RENDER_INTERPOLATED);
    present_blue();
    // An odd width serves as a marker: it survives a mode change that keeps the device running,
    // and a restart sets it back to 640.
    headless_window.size = {642, 480};
    set_mode(RENDER_FULL_SCANLINE, false);
    present_blue();
    EXPECT_EQ(headless_window.size.width, 642) << "the device has restarted";
    EXPECT_EQ(headless_window_picture().at(100, 100), BLUE);
    EXPECT_EQ(headless_window_picture().at(100, 101), 0);

    // This change restarts the device even without force, which the marker's return to 640 shows.
    set_mode(RENDER_DOUBLE, false);
    EXPECT_EQ(headless_window.size.width, 640);
}

TEST(VideoOutput, EachDeviceHasItsPixelLayoutAndAHeldPictureKeepsItsColours) {
    start(false, DISPLAY_GDI, RENDER_NORMAL);
    // Full red in RGB555. The switch to an RGB565 device has to convert the picture already in the
    // buffer, which moves red up one bit to 0xF800.
    screen_buffer.fill(0x7C00);
    start(true, DISPLAY_GDI, RENDER_DOUBLE);
    EXPECT_EQ(full_screen_device, DISPLAY_DIRECTDRAW);
    EXPECT_FALSE(rgb555_mode);
    EXPECT_EQ(*screen_line(0), 0xF800);

    color_mode_setting = COLOR_MODE_FORCE_555;
    start(true, DISPLAY_DIRECT3D, RENDER_DOUBLE);
    EXPECT_TRUE(rgb555_mode);
    // The window is still on GDI, from the first start() of this test, and GDI keeps RGB555
    // although the setting asks for 565.
    color_mode_setting = COLOR_MODE_FORCE_565;
    start(false, DISPLAY_KEEP, RENDER_NORMAL);
    EXPECT_TRUE(rgb555_mode);
}

TEST(VideoOutput, OnlyHardwareBlitsBypassTheRenderRoutine) {
    start(true, DISPLAY_DIRECTDRAW, RENDER_DOUBLE);
    present_blue();
    // The frame arrives at its source size, so the device does the doubling. With software_blit
    // the render routine does it first, and the frame is 640x448.
    EXPECT_EQ(headless_display.frame->size, (Extent{320, 224}));
    software_blit = 1;
    present_blue();
    EXPECT_EQ(headless_display.frame->size, (Extent{640, 448}));
}

TEST(VideoOutput, AModeThatCannotBeHadIsRefusedInSilence) {
    start(true, DISPLAY_KEEP, RENDER_INTERPOLATED);
    set_mode(RENDER_TRIPLE);
    cpu_has_mmx = false;
    set_mode(RENDER_HQ2X);
    EXPECT_EQ(render_mode_full_screen, RENDER_INTERPOLATED);
    EXPECT_EQ(osd_text, "");

    // Writing the variable directly gets round the check in set_mode(), so the reapply meets a
    // mode that the processor cannot run and has to fall back to another.
    render_mode_full_screen = RENDER_HQ2X;
    set_mode(RENDER_MODE_REAPPLY);
    EXPECT_EQ(render_mode_full_screen, RENDER_DOUBLE);
    set_mode(99);
    EXPECT_EQ(osd_text, "Render: DOUBLE");
}

TEST(VideoOutput, TheFullScreenModeShrinksWithTheResolution) {
    // A tripled screen needs 960x720, which fits here but not in 800x600. Setting the same
    // resolution again changes nothing and shows no message.
    video_set_resolution(1024, 768);
    start(true, DISPLAY_KEEP, RENDER_HQ3X);
    video_set_resolution(1024, 768);
    EXPECT_EQ(render_mode_full_screen, RENDER_HQ3X);
    EXPECT_EQ(osd_text, "");

    video_set_resolution(800, 600);
    EXPECT_EQ(render_mode_full_screen, RENDER_DOUBLE);
    EXPECT_EQ(osd_text, "Screen resolution: 800x600");

    // In a window the full-screen mode is left alone, even though a doubled screen no longer fits
    // in 320x240. It shrinks only when full screen is entered again.
    start(false, DISPLAY_KEEP, RENDER_NORMAL);
    video_set_resolution(320, 240);
    EXPECT_EQ(render_mode_full_screen, RENDER_DOUBLE);
    start(true, DISPLAY_KEEP, RENDER_MODE_REAPPLY);
    EXPECT_EQ(render_mode_full_screen, RENDER_NORMAL);
}

TEST(VideoOutput, ResolutionsAreListedOnceAndInOrder) {
    video_list_display_modes();
    EXPECT_EQ(display_modes,
              (std::vector<Extent>{{320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}}));
}

TEST(VideoOutput, FiltersBelongToDirect3D) {
    start(false, DISPLAY_GDI, RENDER_NORMAL);
    EXPECT_FALSE(video_set_d3d_filter(2));
    EXPECT_EQ(osd_text, "");

    start(false, DISPLAY_DIRECT3D, RENDER_NORMAL);
    EXPECT_TRUE(video_set_d3d_filter(2));
    EXPECT_EQ(osd_text, "D3D Filter: FLAT CUBIC");
    // The filter is read from the frame handed to the display, so one has to be presented first.
    present_blue();
    EXPECT_EQ(headless_display.frame->filter, TextureFilter::FLAT_CUBIC);
}

TEST(VideoOutput, ADeviceThatCannotStartClosesTheGameAndGivesWayToTheDefault) {
    // A game has to be running, or its closing could not be seen.
    start_game_image(idle_cartridge());
    headless_display.has_textures = false;
    start(false, DISPLAY_DIRECT3D, RENDER_NORMAL);
    EXPECT_TRUE(video_failed);
    EXPECT_FALSE(game_running());
    EXPECT_EQ(window_device, DISPLAY_GDI);
    EXPECT_THAT(headless_prompts.messages, testing::ElementsAre("Error Direct3D: Error: CreateDevice."));
}

class Presenter : public testing::Test {
protected:
    void SetUp() override {
        start(false, DISPLAY_GDI, RENDER_NORMAL);
        md_started = true;
    }

    // Whether a frame presented now carries just this text, so many lines above the bottom.
    static bool presents_text(void (*draw)(std::string_view, int, int), std::string_view text, int y = 20) {
        // The text is drawn into screen_buffer itself, so the presented buffer is compared with a
        // blue one on which the test draws the same text. An empty text checks that nothing was
        // drawn. Each call presents a frame of its own without moving the clock.
        present_blue();
        const auto presented = screen_buffer;
        screen_buffer.fill(BLUE);
        draw(text, 12, y);
        return presented == screen_buffer;
    }

    static void present_at_50_hertz(int count) {
        while (count--) {
            headless_clock_advance(20'000);
            present_blue();
        }
    }
};

TEST_F(Presenter, AMessageIsShownForItsTimeButNotOnAPausedPicture) {
    osd_show_message("Hello", 2000);
    // Exactly 2000 ms, the last moment at which the message still shows; the 1 ms added further
    // down ends it.
    headless_clock_advance(2'000'000);
    EXPECT_TRUE(presents_text(osd_draw_message, "Hello"));
    emu_paused = true;
    EXPECT_TRUE(presents_text(osd_draw_message, ""));
    emu_paused = false;

    // present_blue() sets up 320x224, but with sms_started the picture counts as 256x196 and the
    // text stands 50 lines above the bottom instead of 20.
    sms_started = true;
    EXPECT_TRUE(presents_text(osd_draw_message, "Hello", 50));
    EXPECT_EQ(video_picture_size(), (Extent{256, 196}));

    headless_clock_advance(1000);
    EXPECT_TRUE(presents_text(osd_draw_message, ""));
    EXPECT_FALSE(osd_message_active);
}

TEST_F(Presenter, TheFrameRateIsMeasuredOverSixteenFramesAndYieldsToMessages) {
    show_fps = 1;
    // With the frame that presents_text() adds, these are the first sixteen, and no rate is shown
    // yet. Later, sixteen frames of 20 ms take 0.32 s, and 16 / 0.32 gives 50.0.
    present_at_50_hertz(15);
    EXPECT_TRUE(presents_text(osd_draw_fps, ""));
    present_at_50_hertz(17);
    EXPECT_TRUE(presents_text(osd_draw_fps, "50.0"));

    osd_show_message("Hello", 1000);
    EXPECT_TRUE(presents_text(osd_draw_message, "Hello"));
    // After 50 frames the message is exactly 1000 ms old and still due, so it takes the 51st to
    // end it. The other 17 leave time for a new measurement.
    present_at_50_hertz(51 + 17);
    EXPECT_TRUE(presents_text(osd_draw_fps, "50.0"));

    md_started = false;
    sms_started = true;
    EXPECT_TRUE(presents_text(osd_draw_fps, ""));
}

} // namespace
