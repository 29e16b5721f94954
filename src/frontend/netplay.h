// Netplay, in which an outside client library runs a game between several players.
#pragma once

extern bool netplay_available;
extern bool netplay_game_running; // Until the game is closed.

// True, after telling the player, while netplay must not be disturbed.
bool netplay_busy_guard();
