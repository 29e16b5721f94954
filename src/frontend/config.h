// The settings file, vexa.ini: reading it and putting it into effect, writing it, and the files that hold
// one game's keys.
#pragma once

#include "base/paths.h"

constexpr const char* CONFIG_FILE_NAME = "vexa.ini";

extern int per_game_controls;

// Reads every setting and applies it to the running program. What is missing or impossible takes its
// default, except that keys stay as they are.
void config_load(const Path& path);

// On failure the file that was there stays.
bool config_save(const Path& path);

// Writes the file that was read at start-up, unless the program runs unattended.
void config_save_for_next_start();

// While each game has its own keys: takes them when it starts, and stores them and returns to the general
// ones when it is closed.
void config_load_game_keys();
void config_save_game_keys();
