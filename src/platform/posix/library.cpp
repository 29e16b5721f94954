// Shared libraries, through the dynamic linker.
#include "platform/library.h"

#include <dlfcn.h>

void LibraryCloser::operator()(void* library) const {
    dlclose(library);
}

// The code stays mapped after closing, since the toolkits that a library brings along cannot be unloaded.
Library library_open(const Path& path) {
    return Library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
}

void* library_symbol(const Library& library, const char* name) {
    return dlsym(library.get(), name);
}
