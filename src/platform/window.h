// The main window and its events. Nothing calls back: whatever the user does is queued, and the main loop
// takes it from the queue when no frame is running.
#pragma once

#include "platform/geometry.h"

#include <optional>
#include <string>
#include <string_view>

// Creates the window, hidden. False when there is no screen to show it on.
bool window_create();
void window_show();
void window_destroy();

// For a process that is ending because its screen has gone. Titles and menus go nowhere from now on, and
// message boxes to standard error.
void window_abandon();

void window_set_title(std::string_view title);
std::string window_title();

// A framed window with its top-left corner at `position` and room for a picture of `size` below its menu.
void window_set_windowed(Point position, Extent size);

// Covers the screen, without frame, menu bar or mouse pointer.
void window_set_full_screen();

// Brings the window to the front and gives it the keyboard.
void window_focus();

// The toolkit's own object, for a plug-in to own its dialogs with. Null where there is no screen.
void* window_native_handle();

void window_inhibit_screen_saver(bool inhibit);

// The part of the desktop that windows may cover.
Extent window_work_area();

enum class WindowEventType {
    COMMAND,     // A menu item or a shortcut. `value` is its command.
    KEY_DOWN,    // A key that is no shortcut, also when it repeats. `value` is its scan code.
    CLOSE,       // The close box, SIGINT, SIGTERM or SIGHUP. The window stays until window_destroy.
    ACTIVATED,   // The window has got the focus.
    DEACTIVATED, // It has lost the focus.
    MINIMIZED,   // It has lost the focus by being minimised.
    REPAINT,     // It has been uncovered or resized.
    MOVED,       // The framed window has been moved. `position` is its top-left corner.
    MENU_OPENED, // The next call of window_next_event will wait until the menu has closed again.
    RIGHT_CLICK, // In the picture. `position` is the pointer's on the desktop.
};

struct WindowEvent {
    WindowEventType type;
    int value = 0;
    Point position{};
};

// The oldest event, or nothing once the queue is empty.
std::optional<WindowEvent> window_next_event();

// Whether a CLOSE is in the queue. It lets a long wait give up without taking events.
bool window_close_pending();

// Sleeps while windows and dialogs stay alive. An event that arrives meanwhile ends the sleep early.
void window_wait(unsigned milliseconds);
