// The SDL devices, without hardware: virtual joysticks reach the console's pad, and a sound driver that
// writes to a file plays the ring.
#include "common/folders.h"
#include "frontend/app.h"
#include "frontend/input.h"
#include "platform/audio.h"
#include "platform/desktop/sdl.h"
#include "support/folders.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

namespace {

// Attached for as long as it lives.
class VirtualJoystick {
public:
    explicit VirtualJoystick(const char* model) {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.name = model;
        description.naxes = 6; // The last two are triggers.
        description.nhats = 1;
        description.nbuttons = 4;
        // Attaching returns an index, which can change when other joysticks come or go. The
        // instance ID stays the same for as long as the joystick is attached.
        id = SDL_JoystickGetDeviceInstanceID(SDL_JoystickAttachVirtualEx(&description));
    }

    ~VirtualJoystick() {
        // Detaching takes an index again, so the joystick's present one is looked up by its ID.
        for (int index = 0; index < SDL_NumJoysticks(); index++)
            if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }

    // Null until Vexa has opened it.
    SDL_Joystick* handle() const { return SDL_JoystickFromInstanceID(id); }

private:
    SDL_JoystickID id;
};

class Joysticks : public testing::Test {
protected:
    void SetUp() override {
        // The window and sound drivers are chosen when they start, so both variables have to be
        // set before the main window is created.
        setenv("QT_QPA_PLATFORM", "offscreen", true);
        setenv("SDL_AUDIODRIVER", "dummy", true);
        program_dir = scratch_dir();
        ASSERT_TRUE(ui_create_main_window());
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "Real joysticks have taken the first numbers.";
    }

    // Also runs when SetUp has skipped the test, so the window does not outlive it. The test's
    // joysticks are gone by then, as they are locals of its body.
    void TearDown() override { ui_shutdown(); }

    // The names of pad 1's pressed buttons in the next frame.
    static std::string pad() {
        // This update also notices joysticks that have come or gone, so a test calls pad() once
        // before it uses handle().
        input_update_pads();
        std::string names;
        // A state of 0 means pressed. The names follow the order of PAD_BUTTONS, not the order of
        // pressing.
        for (const PadButton& button : PAD_BUTTONS)
            if (pad_records[0].*button.state == 0) names += button.name;
        return names;
    }
};

TEST_F(Joysticks, AxesHatsAndButtonsReachThePad) {
    constexpr int JOY_RZ_LOW = 11, JOY_RZ_HIGH = 12, HAT_UP = JOY_POV_FLAG + 1;
    KeyBindings& keys = key_bindings[0];
    keys.left = joystick_code(0, JOY_LEFT);
    keys.up = joystick_code(0, HAT_UP);
    keys.start = joystick_code(0, JOY_BUTTON_BASE + 3);
    // The two ends of one axis have codes of their own. Here they go to different buttons, so a
    // trigger read the wrong way round would show as A.
    keys.a = joystick_code(0, JOY_RZ_LOW);
    keys.b = joystick_code(0, JOY_RZ_HIGH);

    const VirtualJoystick joystick("Pad");
    EXPECT_EQ(pad(), "") << "a trigger at rest";

    // The axis counts as pressed somewhere between 15,000 and 18,000 of its 32,768 steps; a stick
    // that is slightly off its centre does nothing.
    SDL_JoystickSetVirtualAxis(joystick.handle(), 0, -15000);
    EXPECT_EQ(pad(), "");
    SDL_JoystickSetVirtualAxis(joystick.handle(), 0, -18000);
    SDL_JoystickSetVirtualAxis(joystick.handle(), 5, SDL_JOYSTICK_AXIS_MAX);
    // A diagonal has to press Up as well, though the binding names the hat's upper position alone.
    SDL_JoystickSetVirtualHat(joystick.handle(), 0, SDL_HAT_RIGHTUP);
    SDL_JoystickSetVirtualButton(joystick.handle(), 3, SDL_PRESSED);
    EXPECT_EQ(pad(), "UpLeftStartB");
}

TEST_F(Joysticks, AReconnectedOneGetsItsNumberBack) {
    // Bound to joystick number 1, so only the second one can press Start.
    key_bindings[0].start = joystick_code(1, JOY_BUTTON_BASE);
    // Attached in this order, which gives them the numbers 0 and 1.
    std::optional<VirtualJoystick> first("First"), second("Second");
    for (int round = 0; round < 2; round++) {
        EXPECT_EQ(pad(), "");
        SDL_JoystickSetVirtualButton(second->handle(), 0, SDL_PRESSED);
        EXPECT_EQ(pad(), "Start");

        first.reset();
        second.reset();
        // Lets the program see that both are gone before one returns.
        EXPECT_EQ(pad(), "");
        // Comes back alone. By order of arrival it would now be number 0, and the second round
        // would not find Start pressed.
        second.emplace("Second");
    }
}

TEST(SoundDevice, PlaysTheRingRoundAndRound) {
    const Path played = scratch_dir() / "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), true);

    std::vector<int16_t> ring(2 * 1000);
    // The samples are 1 to 2000, all different and none of them 0, so the ring's start can be told
    // from silence and any gap or swap shows.
    std::iota(ring.begin(), ring.end(), 1);
    ASSERT_TRUE(audio_open(22050, 2, 1000));
    audio_write(0, std::span(ring).first(600));
    // Positions count frames of two samples: the first 600 samples fill frames 0 to 299, and the
    // other 1400 go from 300 to the end.
    audio_write(300, std::span(ring).subspan(600));
    EXPECT_EQ(audio_play_position(), 0);

    audio_play();
    int wraps = 0, last = 0;
    EXPECT_TRUE(eventually([&] {
        const int position = audio_play_position();
        // A position lower than the one before means that the ring has begun again. A round missed
        // between two looks is not counted, so at least three have been played when this ends.
        wraps += position < std::exchange(last, position);
        return wraps == 3;
    }));
    // The device is closed before its file is read, so that no more is being written to it.
    audio_close();
    SDL_Quit();

    const Bytes bytes = read_bytes(played);
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    const auto start = std::ranges::find(samples, 1); // Silence comes first.
    ASSERT_GE(samples.end() - start, 2 * std::ssize(ring));
    EXPECT_TRUE(std::equal(ring.begin(), ring.end(), start));
    // The second copy follows the first without a sample between them, so the wrap leaves no gap.
    EXPECT_TRUE(std::equal(ring.begin(), ring.end(), start + ring.size()));
}

} // namespace
