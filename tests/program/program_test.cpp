// The real program on a virtual desktop, started by its launcher and used with real key presses.
#include "program/virtual_desktop.h"
#include "support/console.h"
#include "support/folders.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

using testing::HasSubstr;

namespace {

constexpr Extent PICTURE{320, 224};
constexpr int BORDER = 8; // Above and below it, on a screen of 240 lines.

// Places in the demo's picture.
constexpr Rectangle HELP_TEXT{{0, 200}, {200, 24}};
constexpr Rectangle ODOMETER{{240, 208}, {48, 8}};
constexpr Rectangle LEFT_CORNER{{8, 168}, {32, 16}};
constexpr Rectangle RIGHT_CORNER{{280, 168}, {32, 16}};

constexpr std::string_view IN_A_WINDOW = "[General]\nSwitch Full Screen=0\n";

// An environment variable for the processes that a test starts, as it was again when the test ends.
class ScopedVariable {
public:
    // The old value is copied before setenv() replaces it. The name is kept as a bare pointer, so
    // it must outlive the object, as a literal does.
    ScopedVariable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) before = old;
        setenv(name, value, true);
    }
    // A copy would put the old value back a second time.
    ScopedVariable(const ScopedVariable&) = delete;
    // A variable that did not exist is removed again, which is not the same as leaving it empty.
    ~ScopedVariable() { before ? setenv(name, before->c_str(), true) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> before;
};

// Collects the pixels row by row from the top. The expected and the seen picture both go through
// here, so they can be compared pair by pair.
template <class PixelAt>
std::vector<Rgb> pixels_of(Rectangle place, PixelAt pixel_at) {
    std::vector<Rgb> pixels;
    for (int y = place.origin.y; y < place.origin.y + place.size.height; y++)
        for (int x = place.origin.x; x < place.origin.x + place.size.width; x++)
            pixels.push_back(pixel_at(x, y));
    return pixels;
}

// The two pixel layouts differ in the last bit of green.
bool alike(Rgb a, Rgb b) {
    return a.red == b.red && std::abs(a.green - b.green) <= 8 && a.blue == b.blue;
}

// The threshold lies just above half of the largest sum, 765.
bool is_bright(Rgb color) {
    return color.red + color.green + color.blue > 384;
}

// Even the weakest channel must be high, so a bright but coloured pixel does not count.
bool is_white(Rgb color) {
    return std::min({color.red, color.green, color.blue}) > 224;
}

// Draws the demo's first frames with the emulator inside the test, then starts the real program
// and compares what its window shows with them. The window is looked at again and again until it
// fits or time runs out, since the program runs at its own pace.
class Program : public testing::Test {
protected:
    void SetUp() override {
        start_game(built_rom("demo.gen"));
        run_frames(10);
        help_text =
            pixels_of(HELP_TEXT, [](int x, int y) { return pixel_to_rgb(screen_line(y)[x], rgb555_mode); });

        // The started program inherits these, so its settings land in the scratch folder, where
        // saved_settings() reads them.
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            setenv(name, scratch_dir().c_str(), true);
        setenv("SDL_AUDIODRIVER", "dummy", true);
        // The graphics drivers are unloaded with their memory still allocated.
        setenv("ASAN_OPTIONS", "detect_leaks=0", true);
    }

    // The game is named as a player in its folder would name it.
    void launch(std::string_view settings, bool with_opengl = true) {
        // A second launch keeps the desktop, and `with_opengl` then has no effect. Empty settings
        // leave the file as the previous run left it. Replacing `vexa` ends an earlier program
        // first.
        if (!desktop) desktop.emplace(with_opengl);
        if (!settings.empty()) write_scratch_file("vexa/vexa.ini", settings);
        std::filesystem::current_path(built_rom("demo.gen").parent_path());
        vexa.emplace(std::vector<std::string>{build_dir() / "vexa-launcher", "demo.gen"});
    }

    // Nothing unless the window has the size for this scale. Its menu bar lies above the picture.
    std::vector<Rgb> look_at(Rectangle place) {
        const Snapshot window = desktop->look();
        // Counted from the bottom, because the menu bar's height is not known. At scale 2 the
        // picture starts (224 + 8) * 2 = 464 lines above the window's lower edge, and its pixel
        // (x, y) is read at (2x, top + 2y).
        const int top = window.size.height - (PICTURE.height + BORDER) * scale;
        if (window.size.width != PICTURE.width * scale || top < 0) return {};
        return pixels_of(place, [&](int x, int y) { return window.at(x * scale, top + y * scale); });
    }

    bool shows_demo_at_scale(int new_scale) {
        // The scale stays set for the later looks at the ship and the odometer, so a test calls
        // this first after each change of size.
        scale = new_scale;
        return eventually([&] { return std::ranges::equal(look_at(HELP_TEXT), help_text, alike); });
    }

    bool ship_arrives_in(Rectangle corner) {
        // More than 20 of the corner's 32 * 16 = 512 pixels must be white, so a few stray ones do
        // not pass for the ship.
        return eventually([&] { return std::ranges::count_if(look_at(corner), is_white) > 20; });
    }

    // Only the digits' shapes count, since a paused picture fades to grey.
    bool flight_comes_to(bool moving) {
        // Compares two looks 400 milliseconds apart: different digits mean that the flight moves.
        // An empty first look proves nothing, and the comparison starts again.
        return eventually([&] {
            const std::vector<Rgb> before = look_at(ODOMETER);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return !before.empty() &&
                   std::ranges::equal(before, look_at(ODOMETER), {}, is_bright, is_bright) != moving;
        });
    }

    bool title_becomes(std::string_view title) {
        return eventually([&] { return desktop->title() == title; });
    }

    static std::string saved_settings() { return read_text(scratch_dir() / "vexa/vexa.ini"); }

    std::vector<Rgb> help_text;
    int scale = 1;
    std::optional<VirtualDesktop> desktop;
    // Declared after the desktop, so it is destroyed before it, and the program ends while its
    // screen still exists.
    std::optional<Child> vexa;
};

// look_at() wants the exact width, so the desktop must be a whole multiple of 320 wide.
constexpr int FULL_SCREEN_SCALE = VirtualDesktop::SIZE.width / PICTURE.width;

TEST_F(Program, ANewPlayerFliesPausesChangesScreensAndQuits) {
    // Without a settings file the program starts on the full screen.
    launch("");
    ASSERT_TRUE(shows_demo_at_scale(FULL_SCREEN_SCALE));
    desktop->act({"key", "alt+Return"});
    ASSERT_TRUE(shows_demo_at_scale(1));
    ASSERT_TRUE(title_becomes("Vexa+ - [Genesis: demo]"));

    // Down stays held through both flights, so the ship keeps to the lower corners while Right and
    // Left take turns.
    desktop->act({"keydown", "Down", "keydown", "Right"});
    ASSERT_TRUE(ship_arrives_in(RIGHT_CORNER));
    desktop->act({"keyup", "Right", "keydown", "Left"});
    ASSERT_TRUE(ship_arrives_in(LEFT_CORNER));

    // Return is a shortcut too, but it must reach the pad as Start, which stops the demo's time.
    desktop->act({"keyup", "Down", "keyup", "Left", "keydown", "Return"});
    ASSERT_TRUE(flight_comes_to(false));
    desktop->act({"keyup", "Return"});
    ASSERT_TRUE(flight_comes_to(true));

    // The first Escape pauses the flight and the second lets it go on.
    for (const bool moving : {false, true}) {
        desktop->act({"key", "Escape"});
        ASSERT_TRUE(flight_comes_to(moving));
    }
    for (const int new_scale : {FULL_SCREEN_SCALE, 1}) {
        desktop->act({"key", "alt+Return"});
        ASSERT_TRUE(shows_demo_at_scale(new_scale));
    }

    // The open menu holds the flight, and the letter then picks the entry that quits.
    desktop->act({"key", "alt+f"});
    ASSERT_TRUE(flight_comes_to(false));
    desktop->act({"key", "q"});
    EXPECT_EQ(vexa->exit_code(), 0);
    EXPECT_THAT(saved_settings(), HasSubstr("demo.gen"));
}

class ProgramOnDevice : public Program, public testing::WithParamInterface<int> {};

TEST_P(ProgramOnDevice, ShowsThePictureAtTwoSizes) {
    // The device goes in through the settings file and must still be there after the program has
    // saved.
    const std::string device = "Window Device=" + std::to_string(GetParam());
    launch(std::string(IN_A_WINDOW) + "[Graphics]\n" + device);
    ASSERT_TRUE(shows_demo_at_scale(1));
    desktop->act({"key", "F12"});
    ASSERT_TRUE(shows_demo_at_scale(2));
    ASSERT_TRUE(flight_comes_to(true));

    desktop->act({"key", "alt+F4"});
    EXPECT_EQ(vexa->exit_code(), 0);
    EXPECT_THAT(saved_settings(), HasSubstr(device));
}

INSTANTIATE_TEST_SUITE_P(GdiDirectDrawAndDirect3D, ProgramOnDevice, testing::Values(0, 1, 2));

TEST_F(Program, ASignalEndsItInOrderEvenUnderADialog) {
    launch(IN_A_WINDOW);
    ASSERT_TRUE(shows_demo_at_scale(1));
    desktop->act({"key", "ctrl+o"});
    // Waiting for the title makes sure that the dialog has the focus when the signal arrives.
    ASSERT_TRUE(title_becomes("Open"));
    vexa->send_signal(SIGTERM);
    // A program killed by the signal would have no exit code, so 0 shows that it ended by itself.
    EXPECT_EQ(vexa->exit_code(), 0);
    EXPECT_THAT(saved_settings(), HasSubstr("demo.gen"));
}

TEST_F(Program, LosingTheScreenStillSaves) {
    launch(IN_A_WINDOW);
    ASSERT_TRUE(shows_demo_at_scale(1));
    desktop->shut_down();
    // The program notices the lost server by itself. It reports failure, but its settings must be
    // written all the same.
    EXPECT_EQ(vexa->exit_code(), EXIT_FAILURE);
    EXPECT_THAT(saved_settings(), HasSubstr("demo.gen"));
}

TEST_F(Program, WithoutOpenGlDirect3DFailsOnceAndThenItPlaysEvenWithoutSound) {
    // Both variables must be set before the launch, since a process gets its copy of the
    // environment when it starts.
    const ScopedVariable no_sound("SDL_AUDIODRIVER", "absent");
    const ScopedVariable no_opengl("QT_XCB_GL_INTEGRATION", "none");
    launch(std::string(IN_A_WINDOW) + "[Graphics]\nWindow Device=2", false);
    ASSERT_TRUE(title_becomes("Error Direct3D"));
    desktop->act({"key", "Return"});
    EXPECT_EQ(vexa->exit_code(), EXIT_FAILURE);

    // No settings are written here, so this run starts from what the failed one left: still in a
    // window, but now with a picture.
    launch("");
    ASSERT_TRUE(shows_demo_at_scale(1));
    EXPECT_TRUE(flight_comes_to(true));
}

} // namespace
