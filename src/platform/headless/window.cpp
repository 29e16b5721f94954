// The headless window and its menu.
#include "platform/headless/window.h"

#include "platform/clock.h"

#include <algorithm>

// Keeps what the program sets on its window and menu as plain state in headless_window. Events
// pass through one queue there: shortcuts add commands at the back, and window_next_event takes
// from the front. Waiting moves the scripted clock instead of blocking.
HeadlessWindow headless_window;

bool headless_press_shortcut(std::string_view keys) {
    // The text must match exactly, capitals included. Of two shortcuts with the same keys, the
    // first wins.
    const auto shortcut = std::ranges::find(headless_window.shortcuts, keys, &Shortcut::keys);
    if (shortcut == headless_window.shortcuts.end()) return false;
    headless_window.events.push_back({WindowEventType::COMMAND, shortcut->command});
    return true;
}

bool window_create() {
    return headless_window.can_be_created;
}

void window_show() {
    headless_window.visible = true;
}

void window_destroy() {
    headless_window.visible = false;
}

void window_abandon() {}

void window_set_title(std::string_view title) {
    headless_window.title = title;
}

std::string window_title() {
    return headless_window.title;
}

void window_set_windowed(Point position, Extent size) {
    headless_window.full_screen = false;
    headless_window.position = position;
    headless_window.size = size;
}

void window_set_full_screen() {
    // Position and size keep their windowed values.
    headless_window.full_screen = true;
}

void window_focus() {}

void* window_native_handle() {
    return nullptr;
}

void window_inhibit_screen_saver(bool inhibit) {
    headless_window.screen_saver_inhibited = inhibit;
}

Extent window_work_area() {
    return HEADLESS_DESKTOP;
}

std::optional<WindowEvent> window_next_event() {
    if (headless_window.events.empty()) return std::nullopt;
    // A copy, since pop_front destroys the element.
    const WindowEvent event = headless_window.events.front();
    headless_window.events.pop_front();
    return event;
}

bool window_close_pending() {
    // Searches the whole queue and removes nothing, so a close behind other events is noticed
    // early and still delivered in its turn.
    return std::ranges::count(headless_window.events, WindowEventType::CLOSE, &WindowEvent::type) > 0;
}

void window_wait(unsigned milliseconds) {
    // Queued events do not shorten the wait; it advances the clock by the full time, at least 1
    // ms.
    clock_sleep(milliseconds);
}

void menu_install(std::vector<MenuItem> items, bool as_bar) {
    headless_window.menu = std::move(items);
    headless_window.menu_bar = as_bar;
}

void menu_show_popup(Point position) {
    headless_window.popups.push_back(position);
}

void menu_set_shortcuts(std::span<const Shortcut> shortcuts) {
    headless_window.shortcuts.assign(shortcuts.begin(), shortcuts.end());
}
