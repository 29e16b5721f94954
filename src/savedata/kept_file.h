// A file that is read when a game starts and written back later. It is never written over a file that it
// has not read: not one that was unreadable, nor one that a change of folder or disc has put in its way.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"

#include <optional>

class KeptFile {
public:
    // The file's first `limit` bytes. Nothing when it is absent or cannot be read.
    std::optional<Bytes> load(const Path& path, size_t limit);

    // Writes to `path`, or, if another file is there, to where the contents came from. Returns the place,
    // or nothing on failure.
    std::optional<Path> save(const Path& path, ByteView contents);

private:
    Path origin; // Empty after a failed read.
};
