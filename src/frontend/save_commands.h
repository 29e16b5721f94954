// The commands for states, battery RAM, movies and RAM dumps, with the choosers that name their files.
// Each but the one that opens a game needs a running one.
#pragma once

#include <cstdint>
#include <span>

void ui_load_state_as();
void ui_save_state_as();

// Saves nothing while a movie plays.
void ui_save_battery_ram();

// Each ends its own kind of movie if that runs, and does nothing while the other kind does.
void ui_toggle_movie_playback();
void ui_toggle_movie_recording();

// Asks for a game, and records it from its start.
void ui_open_and_record();

// Writes the RAM image.
void cheat_save_ram_file();

// For the RAM search's "Save results".
void ramsearch_save_results(std::span<const uint32_t> offsets);
