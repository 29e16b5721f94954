// Paths as settings files hold them: with either kind of slash, and with extensions in any case.
#pragma once

#include <filesystem>
#include <string_view>

using Path = std::filesystem::path;

// The absolute path that a stored text names. Backslashes count as slashes.
Path path_resolve(const Path& base, std::string_view stored);

// Whether the name ends in `extension`, which is given with its dot.
bool path_has_extension(const Path& path, std::string_view extension);

// Whether there is something other than a folder at the path.
bool path_is_file(const Path& path);
