// Other programs, and this one's share of the processor.
#pragma once

#include <string>
#include <vector>

// Starts a program and leaves it running. The first argument names it: a path, or a name to look for in
// PATH. No shell sees any of them.
bool process_start(std::vector<std::string> arguments);

// Makes the calling thread this much nicer to others. The system may refuse a negative step.
void process_change_niceness(int step);
