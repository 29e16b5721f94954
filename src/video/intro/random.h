// The idle effects' source of chance: fast, since some ask once for every pixel, and apart from anything
// that a game could notice.
#pragma once

#include <cstdint>

inline uint64_t intro_random_state = 1;

// From 0 to 32767: the top bits of a linear congruential generator.
inline int intro_random() {
    intro_random_state = intro_random_state * 6364136223846793005u + 1442695040888963407u;
    return int(intro_random_state >> 49);
}
