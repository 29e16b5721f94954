// Reading whole files, safe replacement and numbered files.
#include "base/files.h"

#include "base/text.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool write_to_disk(const Path& path, ByteView contents) {
    File file = file_open(path, "wb");
    return file && file_write(file.get(), contents) && file_sync(file.get()) && file_close(std::move(file));
}

// A player's symbolic link stays: it is the file behind it that is replaced. A device is left alone,
// and so is a write-protected file, which a rename would not respect.
std::optional<Path> prepare_target(const Path& path) {
    std::error_code error;
    const Path target = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) return std::nullopt;
    const fs::file_status status = fs::status(target, error);
    if (exists(status) && (!is_regular_file(status) || access(target.c_str(), W_OK) != 0))
        return std::nullopt;
    fs::create_directories(target.parent_path(), error);
    return target;
}

// A long name is cut, so that there is room for the ending wherever the file itself can be made.
Path name_beside(const Path& target) {
    const std::string ending = text_printf(".%d.tmp", getpid());
    return target.parent_path() / (target.filename().native().substr(0, NAME_MAX - ending.size()) + ending);
}

} // namespace

File file_open(const Path& path, const char* mode) {
    // "e" keeps the file from the programs that Vexa starts.
    return File(std::fopen(path.c_str(), (std::string(mode) + 'e').c_str()));
}

bool file_write(std::FILE* file, ByteView bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool file_close(File file) {
    const bool intact = !std::ferror(file.get());
    return std::fclose(file.release()) == 0 && intact;
}

bool file_sync(std::FILE* file) {
    return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

void file_sync_folder(const Path& folder) {
    const Path opened = folder.empty() ? Path(".") : folder;
    const int descriptor = open(opened.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

std::optional<Bytes> file_read(const Path& path, size_t limit) {
    constexpr size_t CHUNK_SIZE = 64 * 1024;
    const File file = file_open(path, "rb");
    if (!file) return std::nullopt;

    Bytes contents;
    while (contents.size() < limit && !std::feof(file.get())) {
        const size_t size = contents.size();
        contents.resize(size + std::min(CHUNK_SIZE, limit - size));
        contents.resize(size + std::fread(&contents[size], 1, contents.size() - size, file.get()));
        if (std::ferror(file.get())) return std::nullopt;
    }
    return contents;
}

bool file_replace(const Path& path, ByteView contents) {
    const std::optional<Path> target = prepare_target(path);
    if (!target) return false;

    const Path beside = name_beside(*target);
    if (!write_to_disk(beside, contents) || std::rename(beside.c_str(), target->c_str()) != 0) {
        std::remove(beside.c_str());
        return false;
    }
    // A rename is safe from a power cut only once its folder has reached the disk.
    file_sync_folder(target->parent_path());
    return true;
}

bool file_can_replace(const Path& path) {
    const std::optional<Path> target = prepare_target(path);
    return target && file_open(name_beside(*target), "wb") && std::remove(name_beside(*target).c_str()) == 0;
}

NumberedFile file_create_numbered(const Path& folder, std::string_view name, std::string_view extension,
                                  unsigned last_number) {
    std::error_code error;
    fs::create_directories(folder, error);
    for (unsigned number = 0; number <= last_number; number++) {
        const Path path = folder / text_fill("%s_%s.%s", {name, text_printf("%03u", number), extension});
        File file = file_open(path, "wbx");
        if (file || errno != EEXIST) return {path, std::move(file), number};
    }
    return {{}, nullptr, last_number + 1};
}
