// The files that the headless runner leaves behind. Each routine returns false when its file cannot be
// written.
#pragma once

#include "base/paths.h"

// The screen buffer's picture, as a PNG file.
bool write_picture(const Path& path);

// All that the headless sound device has recorded.
bool write_wav(const Path& path);

// The running console's work RAM, in its own byte order.
bool write_ram(const Path& path);
