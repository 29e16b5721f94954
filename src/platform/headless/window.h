// The headless window: it records what the program asks of it, and hands out the events that a test or a
// tool has queued.
#pragma once

#include "platform/menu.h"
#include "platform/window.h"

#include <deque>

struct HeadlessWindow {
    std::deque<WindowEvent> events;
    bool can_be_created = true;

    bool visible = false;
    std::string title;
    bool full_screen = false;
    Point position;
    Extent size{640, 480}; // Of the framed window's picture area.
    bool screen_saver_inhibited = false;

    std::vector<MenuItem> menu;
    bool menu_bar = false;
    std::vector<Point> popups; // Where the menu has been popped up so far.
    std::vector<Shortcut> shortcuts;
};

extern HeadlessWindow headless_window;

constexpr Extent HEADLESS_DESKTOP{1280, 1024};

// Queues the command of a shortcut such as "Ctrl+O". False when there is none for these keys.
bool headless_press_shortcut(std::string_view keys);
