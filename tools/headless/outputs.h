// What the headless runner collects, and the files that it leaves behind. Each writer returns false when
// its file cannot be written.
#pragma once

#include "base/paths.h"
#include "common/screen.h"
#include "sound/mixer.h"

#include <vector>

struct Picture {
    int width = 0;
    std::vector<Rgb> pixels;
};

// The rectangle of the screen buffer that a screenshot covers.
Picture take_screen_picture();

// What the window shows.
Picture take_window_picture();

struct Recording {
    SoundFormat format;
    std::vector<int16_t> samples;
};

// Moves what has been written to the sound device into the recording. A file has one format, so sound of a
// later rate or stereo mode is converted to the first.
void take_played_sound(Recording& recording);

bool write_png(const Path& path, const Picture& picture);
bool write_wav(const Path& path, const Recording& recording);

// The work RAM of the console that runs, or ran last, in its own byte order.
bool write_ram(const Path& path);
