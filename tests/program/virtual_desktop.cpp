// Xvfb, Openbox and xdotool, and Xlib to look at the result.
#include "program/virtual_desktop.h"

#include "base/text.h"
#include "support/folders.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

#include <csignal>
#include <utility>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/prctl.h>
#include <sys/wait.h>

Child::Child(const std::vector<std::string>& command) {
    // The pointers lead into the strings of `command`, and the list ends with a null pointer, as
    // execvp() requires.
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    id = fork();
    if (id < 0) throw std::runtime_error("cannot start " + command[0]);
    if (id > 0) return;
    // If the test dies without running its destructors, the kernel kills this process too. The
    // setting outlasts execvp().
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    execvp(arguments[0], arguments.data());
    // Reached when the command could not be started. _exit() leaves out the exit handlers and
    // buffers copied from the test.
    _exit(127);
}

// The polite signal comes first, so that the X server takes its socket away.
Child::~Child() {
    // Ask, wait, then force. Once the process has ended and its status is known, the later signal
    // is not sent.
    send_signal(SIGTERM);
    exit_code();
    send_signal(SIGKILL);
}

void Child::send_signal(int number) const {
    // After the status has been collected, the system may give the number to another process.
    if (!status) kill(id, number);
}

std::optional<int> Child::exit_code() {
    // Looks without blocking until the process ends or time runs out. A status can be collected
    // once, so it is kept for later calls. A process that still runs or was killed by a signal has
    // no exit code.
    eventually([&] {
        if (int result = 0; !status && waitpid(id, &result, WNOHANG) == id) status = result;
        return status.has_value();
    });
    if (!status || !WIFEXITED(*status)) return std::nullopt;
    return WEXITSTATUS(*status);
}

VirtualDesktop::VirtualDesktop(bool with_opengl) {
    // The server picks a free number, and writes it to the pipe once it is ready.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) throw std::runtime_error("cannot make a pipe");
    server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-noreset",
                                            "-screen", "0", text_printf("%dx%dx24", SIZE.width, SIZE.height),
                                            with_opengl ? "+extension" : "-extension", "GLX"});
    // With this end closed here, the read below stops if the server dies, instead of waiting for
    // ever.
    close(pipe_ends[1]);
    std::string name = ":";
    // The server writes its number and a line break, so "99" makes the name ":99".
    for (char digit; read(pipe_ends[0], &digit, 1) == 1 && digit != '\n';)
        name += digit;
    close(pipe_ends[0]);

    display = XOpenDisplay(name.c_str());
    if (!display) throw std::runtime_error("Xvfb has not started");
    // A window may vanish or change while it is being looked at. The caller then looks again.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    // Set for the processes started from here on, the window manager and the program.
    setenv("DISPLAY", name.c_str(), true);
    setenv("QT_QPA_PLATFORM", "xcb", true);

    const Path ready = scratch_dir() / "window-manager-ready";
    // Openbox runs the startup command once it is up. The file that it makes shows that windows
    // will be managed.
    window_manager.emplace(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "touch " + ready.string()});
    EXPECT_TRUE(eventually([&] { return path_is_file(ready); }));
}

VirtualDesktop::~VirtualDesktop() {
    // The connection is closed before the members, and with them the server, are destroyed. After
    // shut_down() it is already null.
    if (display) XCloseDisplay(display);
}

void VirtualDesktop::shut_down() {
    // The pointer is cleared so that the destructor does not close the connection twice.
    XCloseDisplay(std::exchange(display, nullptr));
    server.reset();
}

void VirtualDesktop::act(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    // Waits for xdotool to finish, so the keys have been sent on return. What they cause may still
    // take time.
    EXPECT_EQ(Child(arguments).exit_code(), 0);
}

Window VirtualDesktop::focused_window() {
    Window window = 0;
    int fallback = 0;
    XGetInputFocus(display, &window, &fallback);
    return window;
}

std::string VirtualDesktop::title() {
    XTextProperty text{};
    if (!XGetWMName(display, focused_window(), &text) || !text.value) return {};
    // Copied by length, and before Xlib's memory is freed.
    std::string title(reinterpret_cast<char*>(text.value), text.nitems);
    XFree(text.value);
    return title;
}

Snapshot VirtualDesktop::look() {
    const Window window = focused_window();
    XWindowAttributes shape{};
    if (!XGetWindowAttributes(display, window, &shape)) return {};
    // If the window has vanished or shrunk since its size was read, there is no image. The empty
    // snapshot makes the caller try again.
    XImage* image = XGetImage(display, window, 0, 0, shape.width, shape.height, AllPlanes, ZPixmap);
    if (!image) return {};

    Snapshot snapshot{{shape.width, shape.height}, {}};
    for (int y = 0; y < shape.height; y++)
        for (int x = 0; x < shape.width; x++) {
            // On this 24-bit screen red is the highest of the three bytes and blue the lowest.
            const unsigned long pixel = XGetPixel(image, x, y);
            snapshot.pixels.push_back({uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
        }
    XDestroyImage(image);
    return snapshot;
}
