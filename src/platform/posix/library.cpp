// Shared libraries, through the dynamic linker.
#include "platform/library.h"

#include <dlfcn.h>

#include <filesystem>

void LibraryCloser::operator()(void* library) const {
    dlclose(library);
}

// The code stays mapped after closing, since the toolkits that a library brings along cannot be unloaded.
Library library_open(const Path& path) {
    // The dynamic linker answers a path under which a library is still loaded with that library, even when
    // the file has gone since, so a path must name a file. A bare name is left to the linker's search.
    std::error_code error;
    if (path.has_parent_path() && !std::filesystem::exists(path, error)) return nullptr;
    return Library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
}

void* library_symbol(const Library& library, const char* name) {
    return dlsym(library.get(), name);
}
