// Shared libraries that are loaded at run time.
#pragma once

#include "base/paths.h"

#include <memory>

struct LibraryCloser {
    void operator()(void* library) const;
};
using Library = std::unique_ptr<void, LibraryCloser>;

// A bare file name is looked for where the system keeps libraries. Null when it cannot be loaded, or when a
// path names no file, whatever was loaded from there before.
Library library_open(const Path& path);

void* library_symbol(const Library& library, const char* name);

// Sets `function` to an export. False, and null, when there is none.
template <class Function>
bool library_bind(const Library& library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(library_symbol(library, name));
    return function != nullptr;
}
