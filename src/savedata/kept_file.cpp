// Files that are only ever written over themselves.
#include "savedata/kept_file.h"

#include "base/files.h"

namespace {

// Remembers which file the contents came from, so that a save either fills an empty place or
// replaces that file; a failed status check does not count as absence.
bool surely_absent(const Path& path) {
    std::error_code error;
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

} // namespace

std::optional<Bytes> KeptFile::load(const Path& path, size_t limit) {
    std::optional<Bytes> contents = file_read(path, limit);
    origin = contents || surely_absent(path) ? path : Path();
    return contents;
}

std::optional<Path> KeptFile::save(const Path& path, ByteView contents) {
    // If `path` is taken and `origin` is empty, nothing is written.
    const Path target = surely_absent(path) ? path : origin;
    if (target.empty() || !file_replace(target, contents)) return std::nullopt;
    return origin = target;
}
