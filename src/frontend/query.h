// The answers to outside tools that want to find the emulated memories inside the running process.
#pragma once

#include <cstdint>

// An address, a size or a flag, or -1 for a question that has no answer.
int64_t ui_answer_query(int64_t group, int64_t item);
