// Paths as settings files hold them.
#include "base/paths.h"

#include "base/text.h"

#include <algorithm>

// Turns stored texts into paths and tests paths by extension and kind.
Path path_resolve(const Path& base, std::string_view stored) {
    std::string text(stored);
    std::ranges::replace(text, '\\', '/');
    // An absolute text replaces the base; under `/v`, `a\..\b.bin` gives `/v/b.bin`.
    return (base / text).lexically_normal();
}

bool path_has_extension(const Path& path, std::string_view extension) {
    return text_lower(path.native()).ends_with(text_lower(extension));
}

bool path_is_file(const Path& path) {
    // With an error_code, a missing path gives false instead of an exception.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return exists(status) && !is_directory(status);
}
