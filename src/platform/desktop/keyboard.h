// Qt's key events as scan codes and as the names of shortcuts, and the tracking of the keys that are down.
#pragma once

#include <string>

class QKeyEvent;

// 0 for a key that a PC keyboard does not have.
int keyboard_scan_code(const QKeyEvent& event);

// The key and its modifiers as `Shortcut::keys` spells them.
std::string keyboard_shortcut_name(const QKeyEvent& event);

// Follows the keys of every window, for as long as the application lives.
void keyboard_start_tracking();
