// Module-level state that every test finds as the program started, as if each test ran in a process of its
// own. A test program names, once, at namespace scope, the settings and globals that its tests change:
//
//     const FreshState sound_state{sound_rate, region_pal, headless_audio};
//
// The tests' main keeps what they hold when the tests begin and puts it back after each test, after the
// test's fixture is gone. It also empties scratch_dir then.
#pragma once

#include <functional>
#include <memory>

class FreshState {
public:
    template <typename... T>
    explicit FreshState(T&... variables) {
        (keep(variables), ...);
    }

    // What the main calls: before the first test, and after each one.
    static void take();
    static void restore();

private:
    // Copies the variable and returns what puts the copy back.
    using Snapshot = std::function<std::function<void()>()>;
    static void add(Snapshot snapshot);

    template <typename T>
    static void keep(T& variable) {
        add([&variable]() -> std::function<void()> {
            // On the heap: some are memories of several megabytes.
            auto value = std::make_shared<const T>(variable);
            return [&variable, value] { variable = *value; };
        });
    }
};

// An action after each test, before the variables are put back, for what an assignment cannot undo: a file
// that a module holds open, a game that runs. Also made once, at namespace scope.
struct AfterEachTest {
    explicit AfterEachTest(std::function<void()> action);
};
