// The save-data tests' helpers.
#include "journal.h"

#include "savedata/savedata.h"
#include "support/console.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

std::vector<Path> synced_paths;

} // namespace

// Takes the place of the C library's, so that the tests see each sync and what it was of.
extern "C" int fsync(int descriptor) {
    static const auto library_fsync = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    std::error_code error;
    synced_paths.push_back(
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error));
    return library_fsync(descriptor);
}

std::vector<Path> take_synced_paths() {
    return std::exchange(synced_paths, {});
}

void start_journal() {
    savedata_install_hooks();
    start_game_image(read_bytes(built_rom("tests/journal.gen")));
}

Bytes noise(size_t size, unsigned seed) {
    Bytes bytes(size);
    std::ranges::generate(bytes, std::mt19937(seed));
    return bytes;
}

void with_full_disk(const std::function<void()>& action) {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small = {16, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    action();
    setrlimit(RLIMIT_FSIZE, &usual);
}

int in_new_process(const std::function<void()>& action) {
    scratch_dir(); // Both processes are to use the same.
    const pid_t child = fork();
    if (child == 0) {
        action();
        _exit(testing::Test::HasFailure());
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

std::vector<std::string> scratch_files() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_dir()))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

Bytes gunzip(const Path& path) {
    // The program warns of bytes after the stream, so its status says nothing.
    const Path unpacked = scratch_dir() / "unpacked";
    std::ignore = std::system(("gzip -qd <'" + path.string() + "' >'" + unpacked.string() + "'").c_str());
    return read_bytes(unpacked);
}
