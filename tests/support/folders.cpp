// The build's folders and the tests' scratch folder.
#include "support/folders.h"

#include "base/files.h"

#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

namespace {

// Owns the process's scratch folder, which scratch_dir makes on its first call and the static
// object's destructor removes. The writers put files below it and the readers return whole files,
// and both throw on failure.
struct ScratchFolder {
    Path path;
    pid_t owner = getpid();

    ScratchFolder() {
        std::string name = std::filesystem::temp_directory_path() / "vexa-test-XXXXXX";
        // mkdtemp replaces the X's in place, so name then holds the real path.
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
        path = name;
    }

    ~ScratchFolder() {
        std::error_code error;
        // A forked child inherits this object, and its exit must not delete the parent's files.
        // The error code keeps the destructor from throwing.
        if (getpid() == owner) std::filesystem::remove_all(path, error);
    }
};

} // namespace

Path build_dir() {
    return VEXA_BUILD_DIR;
}

Path source_dir() {
    return VEXA_SOURCE_DIR;
}

Path built_rom(std::string_view name) {
    return build_dir() / "roms" / name;
}

const Path& scratch_dir() {
    static const ScratchFolder folder;
    return folder.path;
}

Path write_scratch_file(const Path& name, ByteView contents) {
    const Path path = scratch_dir() / name;
    // The name may contain folders of its own.
    std::filesystem::create_directories(path.parent_path());
    const File file = file_open(path, "wb");
    if (!file || !file_write(file.get(), contents)) throw std::runtime_error("cannot write " + path.string());
    return path;
}

Path write_scratch_file(const Path& name, std::string_view text) {
    return write_scratch_file(name, bytes_of(text));
}

Bytes read_bytes(const Path& path) {
    auto contents = file_read(path, SIZE_MAX);
    if (!contents) throw std::runtime_error("cannot read " + path.string());
    return std::move(*contents);
}

std::string read_text(const Path& path) {
    return std::string(text_of(read_bytes(path)));
}
