// The headless sound device. It plays by the scripted clock, and can keep all that is written to it.
#pragma once

#include <cstdint>
#include <vector>

struct HeadlessAudio {
    bool present = true;    // Clear it, and the device cannot be opened.
    bool stalled = false;   // Set it, and the play position stays at 0.
    bool recording = false; // Set it, and `written` collects every write in turn.
    std::vector<int16_t> written;

    // The format of the last opening.
    int rate = 0;
    int channels = 0;
};

extern HeadlessAudio headless_audio;
