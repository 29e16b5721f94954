// What the fuzz targets share: the whole program on the headless platform, in a scratch folder that is
// emptied after every input.
#pragma once

#include "fuzz/targets.h"

#include <functional>

// Starts the program if need be, does the work, and closes whatever that has opened.
void fuzz_with_program(const std::function<void()>& work);

void fuzz_run(const FuzzTarget& target, ByteView input);

// Loads this text as the settings, for the rest of the input. No path in it is followed.
void fuzz_load_settings(std::string_view text);

// Carries out one of the commands that stay within the program.
void fuzz_run_command(Dice& dice);

// Turns of the main loop, each of which runs one frame.
void fuzz_play(int turns);
