// The keyboard, by the physical position of its keys. A key's number is its PC scan code, with 0x80 added
// for the extended keys (0x1C is Return, 0xC8 the cursor-up key).
#pragma once

#include <bitset>

using KeyboardState = std::bitset<256>;

// The keys that are down, and those that have been tapped since the last call. None while no window of the
// program has the focus.
KeyboardState keyboard_read();

// While set, keys reach only keyboard_read: no dialog, menu or shortcut reacts to them.
void keyboard_capture(bool capture);
