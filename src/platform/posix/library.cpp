// Shared libraries, through the dynamic linker.
#include "platform/library.h"

#include <dlfcn.h>

void LibraryCloser::operator()(void* library) const {
    dlclose(library);
}

Library library_open(const Path& path) {
    return Library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* library_symbol(const Library& library, const char* name) {
    return dlsym(library.get(), name);
}
