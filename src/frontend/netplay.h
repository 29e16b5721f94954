// Netplay. An outside client library finds the other players and carries each frame's buttons between them;
// every player's Vexa emulates the whole game from those.
#pragma once

extern bool netplay_available;
extern bool netplay_game_running; // Until the game is closed.

// Loads the client library, from the program's folder or else the system's. Without it there is no netplay.
void netplay_bind();
void netplay_unbind();

// True, after telling the player, while netplay must not be disturbed.
bool netplay_busy_guard();

// Shows the library's server dialog. Games are played inside this call, which returns when the dialog closes.
void netplay_open_dialog();
