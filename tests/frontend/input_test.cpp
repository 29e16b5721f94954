// Key codes, the mapping of keys to pads, and assigning keys by pressing them.
#include "frontend/input.h"

#include "frontend/key_assignment.h"
#include "platform/headless/input.h"
#include "platform/headless/window.h"
#include "video/pacing.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Checks how raw key and joystick state turns into codes, pad buttons and new bindings. The tests
// write that state straight into `headless_input`, let the input code read it, and compare
// `pad_records`, `turbo_active` or the list of pressed codes. Bindings are shared by the whole
// program, so they go back to the built-in ones before each test. The key assignment tests build
// on the same fixture and play the user's side from a hook that runs before each read.
struct Input : testing::Test {
    void SetUp() override {
        input_reset_bindings();
        joystick_open();
    }
};

// The names of the buttons that a player's pad shows as pressed while these keys are down.
std::string pad_with_keys(int player, std::initializer_list<int> keys) {
    headless_input.keys.reset();
    for (const int key : keys)
        headless_input.keys.set(key);
    input_update_pads();
    std::string names;
    // The names come out in the order of `PAD_BUTTONS`, not in the order of the keys given.
    for (const PadButton& button : PAD_BUTTONS)
        if (pad_records[player].*button.state == PAD_PRESSED) names += button.name;
    return names;
}

TEST_F(Input, BuiltInKeysReachTheirPads) {
    EXPECT_EQ(pad_with_keys(PAD_1, {0xD0, 0xCD, 0x1C, 0x1E, 0x20, 0x26}), "DownRightStartAC");
    EXPECT_EQ(pad_with_keys(PAD_2, {0xD0, 0x15, 0x26}), "UpB");
    // Of two opposite directions held together only one gets through: Up wins over Down, and Left
    // over Right.
    EXPECT_EQ(pad_with_keys(PAD_1, {0xC8, 0xD0, 0xCB, 0xCD}), "UpLeft");
    EXPECT_EQ(pad_with_keys(PAD_2D, {0, 0x1C}), "");

    EXPECT_EQ(pad_with_keys(PAD_1, {0x36, 0x2C, 0x2D, 0x2E}), "");
    pad_records[PAD_1].type = PAD_TYPE_SIX_BUTTON;
    EXPECT_EQ(pad_with_keys(PAD_1, {0x36, 0x2C, 0x2D, 0x2E}), "ModeXYZ");
}

TEST_F(Input, HotkeysAddButtonsAndAnyPlayerCanHoldTurbo) {
    // Hotkey 4 carries the mask 0x498, four buttons at once. On a three-button pad it shows as
    // Down, Start and A, and X joins them once the type is six-button. Down appears beside Up
    // here, so the rule about opposite directions does not reach hotkeys. Hotkey 1 has buttons but
    // key 0, which means unassigned, so its button must stay out.
    key_bindings[PAD_1C] = {
        .up = 2, .hotkeys = {0, 0, 0, 3}, .hotkey_buttons = {0x20, 0, 0, 0x498}, .turbo = 4};
    EXPECT_EQ(pad_with_keys(PAD_1C, {2, 3}), "UpDownStartA");
    pad_records[PAD_1C].type = PAD_TYPE_SIX_BUTTON;
    EXPECT_EQ(pad_with_keys(PAD_1C, {3, 4}), "DownStartAX");
    EXPECT_TRUE(turbo_active);
    EXPECT_EQ(pad_with_keys(PAD_1C, {}), "");
    EXPECT_FALSE(turbo_active);
}

TEST_F(Input, JoystickPartsHaveTheirCodes) {
    const auto hat = [](int number, int angle) {
        JoystickState state;
        state.hats[number] = angle;
        return state;
    };
    // Joystick 2 puts 0x12 in the high byte. An axis counts from 501 on, not at 500. Axis 0 gives
    // 0x1201 for plus, but axis 2 gives 0x1205 for minus: the order of the signs changes there.
    // Button n is 0x1210 + n, so bit 31 is 0x122F. Hat n starts at 0x1280 + 16n, and a diagonal
    // such as 13500 presses two directions.
    const std::pair<JoystickState, std::vector<int>> cases[] = {
        {{.axes = {500, -500}}, {}},
        {{.axes = {501, -501}}, {0x1201, 0x1204}},
        {{.axes = {-1000, 1000, -1000, 1000, 0, 1000}}, {0x1202, 0x1203, 0x1205, 0x1208, 0x120C}},
        {{.buttons = 0x80000001}, {0x1210, 0x122F}},
        {hat(0, 0), {0x1281}},
        {hat(0, 35000), {0x1281}},
        {hat(1, 13500), {0x1292, 0x1293}},
        {hat(3, 31500), {0x12B1, 0x12B4}},
    };
    for (const auto& [state, codes] : cases) {
        headless_input.joysticks[2] = state;
        input_poll();
        EXPECT_EQ(input_pressed_keys(), codes);
    }
}

TEST_F(Input, CodesThatNameNothingAreNeverPressed) {
    // With every key, axis and button down, a code that strays into a neighbour's range would show
    // as pressed. 0x1030, for instance, lies just past the last button of joystick 0, 0x102F.
    headless_input.keys.set();
    headless_input.joysticks.fill({{1000, 1000, 1000, 1000, 1000, 1000}, {}, ~0u});
    input_poll();
    for (const int code :
         {0, -1, 256, 0xFFF, 0x1000, 0x100E, 0x1030, 0x1080, 0x1085, 0x10C1, 0x1810, 0x7FFFFF10})
        EXPECT_FALSE(input_key_pressed(code)) << code;
}

// A player who answers each prompt with the next key, and then holds that key until the prompt after.
struct Assignment : Input {
    std::vector<std::string> prompts;
    std::deque<int> answers;
    int reads = 0;

    bool redefine(bool six_button) {
        headless_input.before_read = [this] {
            EXPECT_TRUE(headless_input.captured);
            // The new key comes only at the fifth read after a prompt. Until then the previous
            // answer is still down, and the assignment must not take it twice.
            if (++reads != 5) return;
            if (answers.empty()) return headless_window.events.push_back({WindowEventType::CLOSE});
            headless_input.keys = KeyboardState().set(answers.front());
            answers.pop_front();
        };
        const auto show = [this](std::string_view prompt, std::string_view) {
            prompts.emplace_back(prompt);
            reads = 0;
        };
        return input_redefine_keys({show, [] { return false; }}, PAD_2, six_button);
    }
};

TEST_F(Assignment, AsksForEachKeyAndIgnoresWhatIsHeld) {
    // This axis stays pushed from start to end, so it would answer the first prompt if held
    // controls counted.
    headless_input.joysticks[0].axes[2] = -1000;
    // Escape leaves B without a key, hence `b = 0` below. The last key, 24, only dismisses the
    // success message and is stored nowhere.
    answers = {11, 12, 13, 14, 15, 16, KEY_ESCAPE, 18, 19, 20, 21, 22, 23, 24};
    KeyBindings expected = key_bindings[PAD_2];
    expected.up = 11, expected.down = 12, expected.left = 13, expected.right = 14;
    expected.start = 15, expected.a = 16, expected.b = 0, expected.c = 18;
    expected.hotkeys = {19, 20, 21, 22}, expected.turbo = 23;

    EXPECT_TRUE(redefine(false));
    EXPECT_EQ(key_bindings[PAD_2], expected);
    EXPECT_THAT(prompts, ElementsAre("INPUT KEY FOR UP", "INPUT KEY FOR DOWN", "INPUT KEY FOR LEFT",
                                     "INPUT KEY FOR RIGHT", "INPUT KEY FOR START", "INPUT KEY FOR A",
                                     "INPUT KEY FOR B", "INPUT KEY FOR C", "INPUT KEY FOR HOTKEY 1",
                                     "INPUT KEY FOR HOTKEY 2", "INPUT KEY FOR HOTKEY 3",
                                     "INPUT KEY FOR HOTKEY 4", "TURBO KEY", "CONFIGURATION SUCCESSFULL", ""));
}

TEST_F(Assignment, ClosingTheWindowGivesUpAndKeepsTheOldKeys) {
    // Eight keys cover Up to C. At the ninth prompt, Mode, the queue is empty and the hook closes
    // the window instead.
    answers = {11, 12, 13, 14, 15, 16, 17, 18};
    const KeyBindings old_keys = key_bindings[PAD_2];
    EXPECT_FALSE(redefine(true));
    EXPECT_EQ(prompts.at(8), "INPUT KEY FOR MODE");
    EXPECT_EQ(key_bindings[PAD_2], old_keys);
    EXPECT_FALSE(headless_input.captured);
}

} // namespace
