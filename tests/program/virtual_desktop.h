// An X server with a window manager, for the tests that use the real program as a player would: by pressing
// keys and looking at the screen.
#pragma once

#include "base/paths.h"
#include "common/screen.h"
#include "platform/geometry.h"

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// A child process. It is killed with this object, and with the test should that crash.
class Child {
public:
    explicit Child(const std::vector<std::string>& command);
    Child(const Child&) = delete;
    ~Child();

    void send_signal(int number) const;

    // Waits for the end. Nothing when it does not come, or comes by a signal.
    std::optional<int> exit_code();

private:
    pid_t id;
    std::optional<int> status;
};

struct Snapshot {
    Extent size;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[y * size.width + x]; }
};

struct _XDisplay;

class VirtualDesktop {
public:
    static constexpr Extent SIZE{1280, 960};

    // Processes started from now on appear on this desktop.
    explicit VirtualDesktop(bool with_opengl = true);
    ~VirtualDesktop();

    // Runs xdotool: {"key", "alt+Return"}, {"keydown", "Left"}.
    void act(std::vector<std::string> arguments);

    // Ends the server under its clients' feet, as logging out does.
    void shut_down();

    // Of the window that has the focus; empty while there is none.
    std::string title();
    Snapshot look();

private:
    unsigned long focused_window();

    std::optional<Child> server;
    std::optional<Child> window_manager;
    _XDisplay* display = nullptr;
};
